#include "batch/ReportWriter.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ostream>
#include <string_view>

#include "batch/OutputText.h"

namespace pyx {

namespace {

// The figures of a row in their columns' order.
struct Figures {
  std::size_t listed;
  std::size_t present;
  std::size_t offline;
  std::size_t orphans;
  std::size_t textLines;
  std::int64_t bytes;
};

// The braces fill the fields by position, and five of the six share a type, so a swapped pair
// would still compile. Keep this order, the overload's below and the struct's the same.
Figures figuresOf(const AreaSummary& a) {
  return {a.listed, a.present, a.offline, a.orphans, a.textLines, a.bytes};
}

Figures figuresOf(const ReportTotal& t) {
  return {t.listed, t.present, t.offline, t.orphans, t.textLines, t.bytes};
}

// For the sysop: the paths in one column as wide as the longest, the figures
// right-aligned under their headings.
class TableReport final : public ReportWriter {
 public:
  explicit TableReport(std::ostream& out) : out_(out) {}

  void begin(const std::vector<std::string>& paths) override {
    // CP437 has one byte a character, so the size is also the shown width. All paths are measured
    // before the first row, as a printed row cannot be widened later.
    for (const std::string& path : paths) width_ = std::max(width_, path.size());
    row("Area", "Listed", "Present", "Offline", "Orphans", "Text", "Bytes");
  }
  void area(const AreaSummary& a) override {
    if (!a.readable()) {
      out_ << padded(shownText(a.path), a.path.size()) << "  " << a.error << '\n';
      return;
    }
    figures(shownText(a.path), a.path.size(), figuresOf(a));
  }
  void end(const ReportTotal& t) override {
    figures("Total", 5, figuresOf(t));
    out_ << t.areas << (t.areas == 1 ? " area" : " areas");
    if (t.unreadable > 0) out_ << ", " << t.unreadable << " could not be read";
    out_ << ".\n";
  }

 private:
  std::string padded(const std::string& text, std::size_t shownWidth) const {
    // The comparison keeps the unsigned subtraction from wrapping: a label of 5 in a column of 4
    // gets no blanks instead of a huge count.
    return text + std::string(width_ > shownWidth ? width_ - shownWidth : 0, ' ');
  }
  void row(const std::string& label, std::string_view listed, std::string_view present,
           std::string_view offline, std::string_view orphans, std::string_view text,
           std::string_view bytes) {
    // Room for the widest figures: six columns of two blanks and at most 20 characters make 132,
    // and the closing zero 133.
    char line[160];
    // A string_view need not end in a zero byte, so its length goes along as the precision. The
    // widths 7 and 14 are minimums: a longer number pushes the row out and is not cut.
    std::snprintf(line, sizeof line, "  %7.*s  %7.*s  %7.*s  %7.*s  %7.*s  %14.*s",
                  static_cast<int>(listed.size()), listed.data(), static_cast<int>(present.size()),
                  present.data(), static_cast<int>(offline.size()), offline.data(),
                  static_cast<int>(orphans.size()), orphans.data(), static_cast<int>(text.size()),
                  text.data(), static_cast<int>(bytes.size()), bytes.data());
    // Pads only the heading's label. A cell from figures() is already at least width_ bytes long,
    // so nothing is added to it here.
    out_ << padded(label, label.size()) << line << '\n';
  }
  void figures(const std::string& label, std::size_t shownWidth, const Figures& f) {
    // The label's shown width, not its UTF-8 length, pads the column.
    const std::string cell = padded(label, shownWidth);
    row(cell, std::to_string(f.listed), std::to_string(f.present), std::to_string(f.offline),
        std::to_string(f.orphans), std::to_string(f.textLines), std::to_string(f.bytes));
  }

  std::ostream& out_;
  std::size_t width_ = 4;
};

// For scripts: a heading row, one row per area, the total last, columns
// separated by tabs. An area that cannot be read has empty figures and its
// reason in the last column.
class TsvReport final : public ReportWriter {
 public:
  explicit TsvReport(std::ostream& out) : out_(out) {}

  void begin(const std::vector<std::string>& /*paths*/) override {
    out_ << "path\tlisted\tpresent\toffline\torphans\ttext\tbytes\terror\n";
  }
  void area(const AreaSummary& a) override {
    if (!a.readable()) {
      // Seven tabs leave the six figures empty and put the error in the eighth column, under its
      // heading. A tab within the path cannot shift them, since shownText has made it '?'.
      out_ << shownText(a.path) << "\t\t\t\t\t\t\t" << a.error << '\n';
      return;
    }
    row(shownText(a.path), figuresOf(a));
  }
  void end(const ReportTotal& t) override { row("(total)", figuresOf(t)); }

 private:
  void row(const std::string& label, const Figures& f) {
    // The last tab opens the empty error column, so that every row has eight.
    out_ << label << '\t' << f.listed << '\t' << f.present << '\t' << f.offline << '\t' << f.orphans
         << '\t' << f.textLines << '\t' << f.bytes << "\t\n";
  }

  std::ostream& out_;
};

// For scripts: one object, its areas one to a line, each with its host path
// (null on a drive that is not mapped) and the names of its offline files as
// listed and its orphans as the host spells them, then the total.
class JsonReport final : public ReportWriter {
 public:
  explicit JsonReport(std::ostream& out) : out_(out) {}

  void begin(const std::vector<std::string>& /*paths*/) override { out_ << "{\"areas\": ["; }
  void area(const AreaSummary& a) override {
    out_ << (first_ ? "\n" : ",\n") << "{\"path\": " << jsonString(a.path)
         << ", \"hostPath\": " << (a.hostPath.empty() ? "null" : jsonHostString(a.hostPath));
    first_ = false;
    if (!a.readable()) {
      out_ << ", \"error\": " << jsonString(a.error) << '}';
      return;
    }
    figures(figuresOf(a));
    out_ << ", \"offlineNames\": ";
    names(a.offlineNames, jsonString);
    out_ << ", \"orphanNames\": ";
    names(a.orphanNames, jsonHostString);
    out_ << '}';
  }
  void end(const ReportTotal& t) override {
    out_ << "\n],\n\"total\": {\"areas\": " << t.areas << ", \"unreadable\": " << t.unreadable;
    figures(figuresOf(t));
    out_ << "}}\n";
  }

 private:
  void figures(const Figures& f) {
    out_ << ", \"listed\": " << f.listed << ", \"present\": " << f.present
         << ", \"offline\": " << f.offline << ", \"orphans\": " << f.orphans
         << ", \"text\": " << f.textLines << ", \"bytes\": " << f.bytes;
  }
  void names(const std::vector<std::string>& list, std::string (*literal)(std::string_view)) {
    out_ << '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i > 0) out_ << ", ";
      out_ << literal(list[i]);
    }
    out_ << ']';
  }

  std::ostream& out_;
  bool first_ = true;
};

struct WriterMaker {
  ReportFormat format;
  std::unique_ptr<ReportWriter> (*make)(std::ostream& out);
};

// Gives each writer class a maker of one common function type, so that the table below can hold
// them all.
template <typename Writer>
std::unique_ptr<ReportWriter> make(std::ostream& out) {
  return std::make_unique<Writer>(out);
}

constexpr std::array<WriterMaker, 3> kWriters{{
    {ReportFormat::Table, &make<TableReport>},
    {ReportFormat::Tsv, &make<TsvReport>},
    {ReportFormat::Json, &make<JsonReport>},
}};

}  // namespace

void ReportTotal::add(const AreaSummary& area) {
  ++areas;
  // An unreadable area counts among the areas too but adds no figures: of 3 areas with 1
  // unreadable, the sums cover 2.
  if (!area.readable()) {
    ++unreadable;
    return;
  }
  listed += area.listed;
  present += area.present;
  offline += area.offline;
  orphans += area.orphans;
  textLines += area.textLines;
  bytes += area.bytes;
}

std::unique_ptr<ReportWriter> reportWriterFor(ReportFormat format, std::ostream& out) {
  // The row found is used directly, so each ReportFormat value passed in needs its row in
  // kWriters.
  const auto* maker = std::find_if(kWriters.begin(), kWriters.end(),
                                   [&](const WriterMaker& m) { return m.format == format; });
  return maker->make(out);
}

}  // namespace pyx
