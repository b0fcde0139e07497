// A fixture for the tests that open pages in headless Chromium: the browser
// found (VIGATRON_CHROMIUM, else chromium on PATH; a missing one fails the
// test, since CI installs it), a scratch folder for the pages, and each run
// with a profile of its own in that folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/tools.h"

namespace testing_support {

class ChromiumTest : public testing::Test {
 protected:
  void SetUp() override {
    chromium_ = find_program("VIGATRON_CHROMIUM", {"chromium", "chromium-browser"});
    ASSERT_FALSE(chromium_.empty()) << "chromium not found (set VIGATRON_CHROMIUM or install it)";
  }

  // Chromium on the page with the arguments what, in the scratch folder.
  RunResult chromium(const std::filesystem::path& page, std::vector<std::string> what) {
    return run_chromium(chromium_, dir_.path() / ("perfil-" + std::to_string(++runs_)), page, what,
                        dir_.path());
  }

  ScratchDir dir_;

 private:
  std::string chromium_;
  int runs_ = 0;
};

}  // namespace testing_support
