#include "web/report.h"

#include "informe/chart.h"
#include "informe/csv.h"
#include "informe/html.h"
#include "informe/lines.h"
#include "informe/reader.h"
#include "informe/sink.h"
#include "informe/summary.h"

namespace web {
namespace {

using informe::Head;
using informe::ResultsReader;
using informe::Row;
using informe::Summary;

// One reading of the text: the head, then each row to each. Empty, or the
// reader's refusal.
template <class Each>
std::string read_text(const std::string& text, Head& head, Each&& each) {
  informe::MemorySource source(text);
  ResultsReader reader(source);
  ResultsReader::Status s = reader.read_head(head);
  Row row;
  while (s == ResultsReader::Status::kOk && (s = reader.next(row)) == ResultsReader::Status::kOk)
    each(row);
  return s == ResultsReader::Status::kEnd ? std::string() : informe::to_text(reader.refusal());
}

}  // namespace

PageOutputs make_page_outputs(const vigatron::RunData& data, const informe::Options& o) {
  PageOutputs out;
  out.results = vigatron::results_text(data);

  // First pass: the summary of the whole table.
  Head head;
  Summary summary;
  bool started = false;
  out.refusal = read_text(out.results, head, [&](const Row& row) {
    if (!started) {
      summary = Summary(head);
      started = true;
    }
    summary.add(row);
  });
  if (!started) summary = Summary(head);
  if (!out.refusal.empty()) return out;
  out.warnings = informe::warnings(head, summary);

  // Second pass: the rows into the CSV, the chart and the sheet's table.
  informe::StringSink csv;
  informe::CsvWriter csv_writer(csv, o.decimal_comma);
  informe::Chart chart(head, summary, kResultsName);
  informe::HtmlTable table(summary.rows, summary.compression_row);
  Head again;
  read_text(out.results, again, [&](const Row& row) {
    csv_writer.add(row);
    chart.add(row);
    table.add(row);
  });
  out.csv = std::move(csv.text);
  out.sheet = informe::html_page(head, summary, chart.svg(false), table, {kResultsName, kCsvName});
  return out;
}

}  // namespace web
