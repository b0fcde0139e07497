// Numeric fields read back: exactly what the program writes is a number,
// asterisks and nan/inf are no value, anything else is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "informe/values.h"
#include "records/field.h"

namespace {

using informe::parse_field;
using informe::Value;
using Kind = Value::Kind;

TEST(Values, FieldsTheProgramWrites) {
  const struct {
    const char* field;
    int w, d;
    double number;
    const char* text;
  } cases[] = {
      {"  295.", 6, 0, 295, "295"},
      {" 295.", 5, 0, 295, "295"},
      {"-999.", 5, 0, -999, "-999"},
      {"   0.", 5, 0, 0, "0"},
      {"21.31", 5, 2, 21.31, "21.31"},
      {" 0.00", 5, 2, 0, "0.00"},
      {"-0.50", 5, 2, -0.5, "-0.50"},
      {"-9.99", 5, 2, -9.99, "-9.99"},
      {"99.99", 5, 2, 99.99, "99.99"},
      {"      0.30", 10, 2, 0.3, "0.30"},
      {"    420.00", 10, 2, 420, "420.00"},
      {".50", 3, 2, 0.5, "0.50"},    // the zero F3.2 drops comes back
      {"-.5", 3, 1, -0.5, "-0.5"},
      {".", 1, 0, 0, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    Value v;
    ASSERT_TRUE(parse_field(c.field, c.w, c.d, v));
    EXPECT_EQ(v.kind(), Kind::kNumber);
    EXPECT_EQ(v.number(), c.number);
    EXPECT_EQ(v.text(), c.text);
  }
}

TEST(Values, NoValueIsKeptNotGuessed) {
  const struct {
    const char* field;
    int w, d;
    Kind kind;
  } cases[] = {
      {"*****", 5, 2, Kind::kTooWide},   {"*****", 5, 0, Kind::kTooWide},
      {"**********", 10, 2, Kind::kTooWide},
      {"  nan", 5, 2, Kind::kNotNumber}, {" -nan", 5, 2, Kind::kNotNumber},
      {"  inf", 5, 2, Kind::kNotNumber}, {" -inf", 5, 0, Kind::kNotNumber},
      {"nan", 3, 2, Kind::kNotNumber},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    Value v = Value::number(1, "1");
    ASSERT_TRUE(parse_field(c.field, c.w, c.d, v));
    EXPECT_EQ(v.kind(), c.kind);
    EXPECT_FALSE(v.has_value());
    EXPECT_EQ(v.text(), "");
  }
}

TEST(Values, TextsTheProgramNeverWrites) {
  const struct {
    std::string_view field;
    int w, d;
  } cases[] = {
      {"  .50", 5, 2},      // the zero is written when it fits
      {"-0.00", 5, 2},      // a negative value that rounds to zero has no sign
      {"  -0.", 5, 0},
      {"21.3 ", 5, 2},      // right-aligned only
      {" 21.3", 5, 2},      // two decimals
      {"21.313", 6, 2},
      {" 295", 4, 0},       // the point is always there
      {"  2 1", 5, 2},
      {"+1.00", 5, 2},
      {" 1e+1", 5, 0},
      {"0x1.0", 5, 2},
      {"  NaN", 5, 2},
      {" nan ", 5, 2},
      {"infinity", 8, 2},
      {"**** ", 5, 2},
      {" ****", 5, 2},
      {"     ", 5, 2},
      {"1.-00", 5, 2},
      {"1..00", 5, 2},
      {std::string_view("\0 1.00", 6), 6, 2},
      {"21.31", 6, 2},      // the text must fill the width given
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    Value v;
    EXPECT_FALSE(parse_field(c.field, c.w, c.d, v));
  }
}

// Every value the program can print in a row's columns reads back as the
// number its text shows, with that text.
TEST(Values, EveryPrintedAreaReadsBack) {
  for (int hundredths = -999; hundredths <= 9999; ++hundredths) {
    const double value = hundredths / 100.0 + 0.001;  // not on a printed value
    char field[5];
    records::render_fixed(field, value, 5, 2);
    Value v;
    ASSERT_TRUE(parse_field(std::string_view(field, 5), 5, 2, v)) << hundredths;
    EXPECT_EQ(v.number(), hundredths / 100.0);
    char again[5];
    records::render_fixed(again, v.number(), 5, 2);
    EXPECT_EQ(std::string_view(again, 5), std::string_view(field, 5));
  }
}

TEST(Values, DecimalComma) {
  Value v;
  ASSERT_TRUE(parse_field("-0.50", 5, 2, v));
  char out[16];
  EXPECT_EQ(std::string_view(out, static_cast<std::size_t>(v.put(out, ',') - out)), "-0,50");
  EXPECT_EQ(Value::too_wide().put(out, ','), out);
}

}  // namespace
