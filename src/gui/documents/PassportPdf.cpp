/*
 * Builds the passport PDF in memory and saves it in one atomic write. passportPdf decodes the
 * pictures, builds the document's blocks from the passport data and the names of the pictures that
 * decoded, and hands them to TPdfPainter. TPdfPainter lays the blocks out top to bottom on A4
 * pages in points: it breaks pages, repeats table headers, and numbers each page as it closes.
 * TMeasuredFont caches, per font, each text's widths and shaped glyphs for the whole document.
 * Those pointers stay valid because fonts live in unique_ptrs and measures live in unordered_map
 * nodes.
 */
#include "gui/documents/PassportPdf.h"

#include <QBuffer>
#include <QColor>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QGlyphRun>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <set>

#include "core/common/AtomicFile.h"
#include "core/documents/PassportData.h"
#include "core/documents/PassportDocument.h"

namespace lir::gui {
namespace {

constexpr double kCellPadding = 2.5;   // points around a cell's text
constexpr double kBodySize = 9.0;      // points
constexpr double kSmallestSize = 5.0;  // a wide table shrinks its text down to this
// Points left below every block, after its last line or row.
constexpr double kBlockGap = 4.0;
const QColor kRuleColour(0x8a, 0x94, 0xa4);
const QColor kHeaderFill(0xe4, 0xe8, 0xee);

// What the layout needs of one text in one font.
struct TTextMeasure {
  // Widths are in points, since the writer's resolution makes one device unit one point.
  double Width = 0;        // of the whole text on one line
  double LongestLine = 0;  // of its lines
  double LongestWord = 0;
  // When Plain holds, LongestLine and LongestWord equal Width, so a plain text needs one
  // measurement.
  bool Plain = true;       // one line, one word
  QList<QGlyphRun> Glyphs;  // shaped on first drawing
  // Set once Glyphs is filled; glyphs() reads it so a text is shaped at most once.
  bool Shaped = false;
};

// A font of the document at a size, with the measures the layout asks for
// over and over (the cycle tables repeat a dozen marks thousands of times):
// each text is measured once and shaped once, since shaping was most of the
// time of a PDF page.
class TMeasuredFont {
 public:
  // The metrics are taken against the PDF device, so widths match what is drawn.
  TMeasuredFont(const QFont& font, QPaintDevice* device) : font_(font), device_(device), metrics_(font, device) {}

  const QFont& font() const { return font_; }
  double lineHeight() const { return metrics_.lineSpacing(); }

  // Node-based: a measure stays where it is while others are added.
  const TTextMeasure& measure(const QString& text) {
    auto it = measures_.find(text);
    if (it != measures_.end()) return it->second;
    TTextMeasure m;
    m.Width = metrics_.horizontalAdvance(text);
    // A text with no space and no newline cannot be wrapped, so its single width serves for every
    // measure.
    m.Plain = !text.contains(QLatin1Char(' ')) && !text.contains(QLatin1Char('\n'));
    m.LongestLine = m.LongestWord = m.Width;
    if (!m.Plain) {
      // For example, "ab cd\nefg" takes its longest line from "ab cd" or "efg", and its longest
      // word from "ab", "cd" or "efg". Runs of spaces yield no empty words.
      m.LongestLine = m.LongestWord = 0;
      for (const QString& line : text.split(QLatin1Char('\n'))) {
        m.LongestLine = std::max(m.LongestLine, metrics_.horizontalAdvance(line));
        for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
          m.LongestWord = std::max(m.LongestWord, metrics_.horizontalAdvance(word));
        }
      }
    }
    // unordered_map keeps each element in its own node, so the returned reference survives later
    // insertions.
    return measures_.emplace(text, std::move(m)).first->second;
  }

  // The measure is passed as const but lives in this font's own map, so it is updated in place to
  // store the shaped glyphs.
  const QList<QGlyphRun>& glyphs(const QString& text, const TTextMeasure& constMeasure) {
    TTextMeasure& m = const_cast<TTextMeasure&>(constMeasure);
    if (!m.Shaped) {
      QTextLayout layout(text, font_, device_);
      layout.beginLayout();
      QTextLine line = layout.createLine();
      // A very wide line keeps the whole text on one line, because wrapping is done by wrap(), not
      // here.
      line.setLineWidth(1e6);
      layout.endLayout();
      m.Glyphs = layout.glyphRuns();
      m.Shaped = true;
    }
    return m.Glyphs;
  }

  // The text broken into lines no wider than width (a word longer than the
  // line keeps its own line).
  QStringList wrap(const QString& text, double width) {
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
      // A paragraph that already fits is kept whole, with its original spacing.
      if (measure(paragraph).Width <= width) {
        lines << paragraph;
        continue;
      }
      QString line;
      for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // The first word always goes onto an empty line, so a word wider than width still gets a
        // line of its own.
        if (!line.isEmpty() && metrics_.horizontalAdvance(longer) > width) {
          lines << line;
          line = word;
        } else {
          line = longer;
        }
      }
      // Also pushes an empty line for an empty paragraph, so blank lines keep their height.
      lines << line;
    }
    return lines;
  }

 private:
  QFont font_;
  QPaintDevice* device_;
  QFontMetricsF metrics_;
  std::unordered_map<QString, TTextMeasure> measures_;
};

// A cell's lines as they are drawn.
struct TCellLines {
  std::vector<QString> Texts;
  std::vector<const TTextMeasure*> Measures;
};

// Draws the document's blocks in order, keeping the current height y_ and the page number. Pages
// are started only through newPage, which numbers the page being left.
class TPdfPainter {
 public:
  TPdfPainter(QPdfWriter& writer, const QMap<QString, QImage>& pictures)
      : writer_(writer), pictures_(pictures), painter_(&writer) {
    // Coordinates are relative to the corner inside the margins. With A4 and 15 mm margins, the
    // width is about 510 points.
    area_ = QRectF(QPointF(0, 0), writer.pageLayout().paintRect(QPageLayout::Point).size());
    y_ = area_.top();
    // Every font of the document, in every size and style, is built from this one family.
    family_ = QStringLiteral("DejaVu Sans");
  }

  void paint(const TPassportDocument& document) {
    for (const TDocBlock& block : document.Blocks) paintBlock(block);
    // The last page is numbered here, because newPage numbers only the pages it leaves.
    pageNumber();
    painter_.end();
  }

 private:
  QFont font(double size, bool bold = false, bool italic = false) const {
    QFont f(family_);
    f.setPointSizeF(size);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
  }

  // The measures of a font, kept for the whole document so each text is
  // measured and shaped once.
  TMeasuredFont& measured(double size, bool bold = false, bool italic = false) {
    const auto key = std::make_tuple(size, bold, italic);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
      // The TMeasuredFont is held by pointer, so references handed out earlier stay valid as the
      // map grows.
      it = fonts_.emplace(key, std::make_unique<TMeasuredFont>(font(size, bold, italic), &writer_)).first;
    }
    return *it->second;
  }

  // The page number sits in the lowest 10 points; the 4 points above it stay empty too.
  double bottom() const { return area_.bottom() - 14; }  // room for the page number

  void newPage() {
    // The number is drawn on the page being left, before page_ advances.
    pageNumber();
    writer_.newPage();
    ++page_;
    y_ = area_.top();
  }
  void pageNumber() {
    painter_.setFont(font(7.5));
    painter_.setPen(Qt::black);
    painter_.drawText(QRectF(area_.left(), area_.bottom() - 10, area_.width(), 10), Qt::AlignRight | Qt::AlignBottom,
                      QString::number(page_));
  }
  // Starts a new page unless height fits below; a block at the top of a page
  // always stays there.
  void room(double height) {
    // Without the y_ check, a block taller than a page would start a new blank page each time it
    // is placed.
    if (y_ + height > bottom() && y_ > area_.top()) newPage();
  }

  void paintText(const QString& text, TMeasuredFont& f, Qt::Alignment align, double before, double keepWith = 0) {
    const QStringList lines = f.wrap(text, area_.width());
    // keepWith reserves space for what follows. A heading (60) or subheading (40) therefore moves
    // to the next page rather than ending one.
    room(before + f.lineHeight() * lines.size() + keepWith);
    // Space before a block is dropped at the top of a page.
    if (y_ > area_.top()) y_ += before;
    painter_.setFont(f.font());
    painter_.setPen(Qt::black);
    for (const QString& line : lines) {
      // Each line is placed in a box one line high and centred vertically in it.
      painter_.drawText(QRectF(area_.left(), y_, area_.width(), f.lineHeight()), align | Qt::AlignVCenter, line);
      y_ += f.lineHeight();
    }
    y_ += kBlockGap;
  }

  void paintBlock(const TDocBlock& block) {
    const QString text = QString::fromStdString(block.Text);
    switch (block.Kind) {
      case TDocKind::Title: paintText(text, measured(16, true), Qt::AlignHCenter, 0); break;
      case TDocKind::Subtitle: paintText(text, measured(13, true), Qt::AlignHCenter, 0); break;
      // Headings get 10 points above them and stay with at least 60 points of what follows.
      case TDocKind::Heading: paintText(text, measured(12, true), Qt::AlignLeft, 10, 60); break;
      case TDocKind::Subheading: paintText(text, measured(10, true), Qt::AlignLeft, 6, 40); break;
      case TDocKind::Text: paintText(text, measured(kBodySize), Qt::AlignLeft, 0); break;
      case TDocKind::Note: paintText(text, measured(kBodySize, false, true), Qt::AlignLeft, 0); break;
      case TDocKind::Table: paintTable(block.Table); break;
      case TDocKind::Pictures: paintPictures(block.Pictures); break;
    }
  }

  // Picture sizes are square sides in points, and each caption takes one line below its picture.
  void paintPictures(const std::vector<TDocPicture>& pictures) {
    TMeasuredFont& caption = measured(kBodySize);
    const double gap = 12;
    std::size_t first = 0;
    while (first < pictures.size()) {
      // As many as fit side by side.
      std::size_t last = first;
      double width = pictures[first].Size;
      // Packs pictures greedily. With a width of 510 and sizes 200, 200 and 200, the first row
      // holds two (200+12+200=412) and the third picture goes alone.
      while (last + 1 < pictures.size() && width + gap + pictures[last + 1].Size <= area_.width()) {
        width += gap + pictures[++last].Size;
      }
      double height = 0;
      // The row is as tall as its largest picture, so smaller ones align at the top.
      for (std::size_t i = first; i <= last; ++i) height = std::max(height, double(pictures[i].Size));
      room(height + caption.lineHeight());
      // Centres the row: for 412 of 510 points, it starts 49 points in.
      double x = area_.left() + (area_.width() - width) / 2;
      painter_.setFont(caption.font());
      for (std::size_t i = first; i <= last; ++i) {
        const double side = pictures[i].Size;
        const QImage image = pictures_.value(QString::fromStdString(pictures[i].Name));
        // A name with no decoded picture leaves its square blank but still draws the caption.
        if (!image.isNull()) painter_.drawImage(QRectF(x, y_, side, side), image);
        painter_.drawText(QRectF(x, y_ + side, side, caption.lineHeight()), Qt::AlignCenter,
                          QString::fromStdString(pictures[i].Caption));
        x += side + gap;
      }
      y_ += height + caption.lineHeight() + kBlockGap;
      first = last + 1;
    }
  }

  // The colour of a fill text, parsed once.
  QColor colour(const char* fill) {
    // The cache is keyed by the pointer, not the text, so each distinct fill pointer is parsed
    // once.
    const auto it = colours_.constFind(fill);
    if (it != colours_.constEnd()) return *it;
    const QColor c(QString::fromLatin1(fill));
    colours_.insert(fill, c);
    return c;
  }

  void paintTable(const TDocTable& table) {
    const std::size_t columns = table.Header.size();
    // A table with no header columns draws nothing; row cells beyond the header count are ignored.
    if (columns == 0) return;
    std::vector<QString> header;
    for (const std::string& h : table.Header) header.push_back(QString::fromStdString(h));
    std::vector<std::vector<QString>> texts(table.Rows.size());
    for (std::size_t r = 0; r < table.Rows.size(); ++r) {
      texts[r].reserve(columns);
      for (std::size_t c = 0; c < table.Rows[r].size() && c < columns; ++c) {
        texts[r].push_back(QString::fromStdString(table.Rows[r][c].Text));
      }
    }

    // Column widths at the body size; a table wider than the page at its
    // narrowest shrinks its text.
    double size = kBodySize;
    std::vector<double> widths;
    std::vector<std::vector<const TTextMeasure*>> measures(texts.size());
    // At most two passes. The second uses the shrunk size and is taken even if the table is still
    // too wide.
    for (int attempt = 0; attempt < 2; ++attempt) {
      TMeasuredFont& body = measured(size);
      TMeasuredFont& bold = measured(size, true);
      std::vector<double> natural(columns, 0), least(columns, 0);
      for (std::size_t c = 0; c < columns; ++c) {
        // Header texts are measured in bold, because they are drawn in bold.
        const TTextMeasure& m = bold.measure(header[c]);
        natural[c] = m.LongestLine;
        least[c] = m.LongestWord;
      }
      for (std::size_t r = 0; r < texts.size(); ++r) {
        // Cleared on each pass, so the kept pointers belong to the font of the final size.
        measures[r].clear();
        for (std::size_t c = 0; c < texts[r].size(); ++c) {
          const TTextMeasure& m = body.measure(texts[r][c]);
          measures[r].push_back(&m);
          natural[c] = std::max(natural[c], m.LongestLine);
          least[c] = std::max(least[c], m.LongestWord);
        }
      }
      double sumNatural = 0, sumLeast = 0;
      for (std::size_t c = 0; c < columns; ++c) {
        natural[c] += 2 * kCellPadding;
        least[c] += 2 * kCellPadding;
        sumNatural += natural[c];
        sumLeast += least[c];
      }
      const double room = area_.width();
      if (sumLeast > room && attempt == 0) {
        // Shrinks in proportion. If the longest words need 600 of 510 points, 9 × 510 / 600 gives
        // 7.65, never below 5.
        size = std::max(kSmallestSize, size * room / sumLeast);
        continue;
      }
      widths = natural;
      if (sumNatural <= room) {
        if (table.FullWidth) {
          // Spreads the spare room in proportion to each width: natural 100 and 200 on 510 points
          // become 170 and 340.
          for (double& w : widths) w += (room - sumNatural) * w / sumNatural;
        }
      } else {
        // Every column gets its longest word and a share of what is left.
        const double spare = std::max(0.0, room - sumLeast);
        for (std::size_t c = 0; c < columns; ++c) {
          // With least widths 50 and 60, natural widths 300 and 400, and room 510, the spare is
          // 400. The widths become 50+400×250/590 ≈ 219.5 and 60+400×340/590 ≈ 290.5.
          widths[c] = least[c] + (sumNatural > sumLeast ? spare * (natural[c] - least[c]) / (sumNatural - sumLeast) : 0);
        }
      }
      break;
    }

    TMeasuredFont& body = measured(size);
    TMeasuredFont& bold = measured(size, true);
    // Column edges; lefts.back() is the table's right edge.
    std::vector<double> lefts(columns + 1, area_.left());
    for (std::size_t c = 0; c < columns; ++c) lefts[c + 1] = lefts[c] + widths[c];

    // A plain text that fits is drawn as measured; others are wrapped.
    auto cellLines = [&](const QString& text, const TTextMeasure& m, std::size_t c, TMeasuredFont& f) {
      TCellLines lines;
      // Reuses the cached measure, so the common short cell needs no wrapping and no new
      // measurement.
      if (m.Plain && m.Width <= widths[c] - 2 * kCellPadding) {
        lines.Texts.push_back(text);
        lines.Measures.push_back(&m);
        return lines;
      }
      for (const QString& line : f.wrap(text, widths[c] - 2 * kCellPadding)) {
        lines.Texts.push_back(line);
        // Each wrapped line is measured in turn, so it can be aligned and shaped from the cache.
        lines.Measures.push_back(&f.measure(line));
      }
      return lines;
    };
    auto rowHeight = [&](const std::vector<TCellLines>& cells, TMeasuredFont& f) {
      // Starts at 1, so a row of empty cells still has one line of height.
      std::size_t most = 1;
      for (const TCellLines& l : cells) most = std::max(most, l.Texts.size());
      return static_cast<double>(most) * f.lineHeight() + 2 * kCellPadding;
    };

    std::vector<TCellLines> headerLines;
    for (std::size_t c = 0; c < columns; ++c) headerLines.push_back(cellLines(header[c], bold.measure(header[c]), c, bold));
    const double headerHeight = rowHeight(headerLines, bold);

    // Rules are drawn when a page's part closes, because y_ then gives the length of the vertical
    // lines.
    double top = 0;  // of the table's part on this page
    std::vector<double> rules;  // row bottoms on this page
    auto closePart = [&] {
      painter_.setPen(QPen(kRuleColour, 0.5));
      painter_.drawLine(QPointF(lefts.front(), top), QPointF(lefts.back(), top));
      for (const double y : rules) painter_.drawLine(QPointF(lefts.front(), y), QPointF(lefts.back(), y));
      // Vertical lines run from the part's top to the current height, at every column edge
      // including both outer ones.
      for (const double x : lefts) painter_.drawLine(QPointF(x, top), QPointF(x, y_));
    };
    auto paintRow = [&](const std::vector<TCellLines>& lines, const std::vector<TDocCell>* cells, double height,
                        TMeasuredFont& f) {
      painter_.setPen(Qt::black);
      // A row with fewer cells than columns leaves the remaining columns empty.
      const std::size_t count = std::min(lines.size(), columns);
      if (cells == nullptr) {
        // Header rows, passed with no cells, are filled across the whole table and centred.
        painter_.fillRect(QRectF(lefts.front(), y_, lefts.back() - lefts.front(), height), kHeaderFill);
      } else {
        // Neighbouring cells of one colour are filled at once: the cycle
        // tables are long runs of red.
        for (std::size_t c = 0; c < count;) {
          const char* fill = (*cells)[c].Fill;
          std::size_t end = c + 1;
          while (end < count && (*cells)[end].Fill == fill) ++end;
          if (fill != nullptr) painter_.fillRect(QRectF(lefts[c], y_, lefts[end] - lefts[c], height), colour(fill));
          c = end;
        }
      }
      for (std::size_t c = 0; c < count; ++c) {
        const bool right = cells != nullptr && (*cells)[c].Right;
        const bool centre = cells == nullptr || (*cells)[c].Centre;
        double lineTop = y_ + kCellPadding;
        for (std::size_t i = 0; i < lines[c].Texts.size(); ++i) {
          const TTextMeasure& m = *lines[c].Measures[i];
          double x = lefts[c] + kCellPadding;
          if (right) x = lefts[c + 1] - kCellPadding - m.Width;
          // Centring is applied last, so a cell marked both Right and Centre is centred.
          if (centre) x = lefts[c] + (widths[c] - m.Width) / 2;
          // Glyph runs are laid out from the layout's origin, so drawing at lineTop puts the
          // line's top at the cell's padding.
          for (const QGlyphRun& run : f.glyphs(lines[c].Texts[i], m)) painter_.drawGlyphRun(QPointF(x, lineTop), run);
          lineTop += f.lineHeight();
        }
      }
      y_ += height;
      rules.push_back(y_);
    };
    auto startPart = [&] {
      top = y_;
      rules.clear();
      paintRow(headerLines, nullptr, headerHeight, bold);
    };

    std::vector<TCellLines> lines;
    auto layRow = [&](std::size_t r) {
      lines.clear();
      for (std::size_t c = 0; c < texts[r].size(); ++c) lines.push_back(cellLines(texts[r][c], *measures[r][c], c, body));
      return rowHeight(lines, body);
    };
    // Reserves room for the header and the first row, so a header is never left alone at the
    // bottom of a page.
    room(headerHeight + (texts.empty() ? 0 : layRow(0)));
    startPart();
    for (std::size_t r = 0; r < texts.size(); ++r) {
      const double height = layRow(r);
      // A page breaks only once a part holds at least one body row below its header. A row taller
      // than the page is therefore drawn anyway.
      if (y_ + height > bottom() && y_ > top + headerHeight) {
        closePart();
        newPage();
        // Every continued part starts with the header row again.
        startPart();
      }
      paintRow(lines, &table.Rows[r], height, body);
    }
    closePart();
    // Leaves 2 points more than after text blocks, below the closing rule.
    y_ += kBlockGap + 2;
  }

  QPdfWriter& writer_;
  const QMap<QString, QImage>& pictures_;
  QPainter painter_;
  QRectF area_;
  double y_ = 0;
  int page_ = 1;
  QString family_;
  // Keyed by the fill pointer itself, matching the pointer comparison used for fill runs.
  QHash<const char*, QColor> colours_;
  std::map<std::tuple<double, bool, bool>, std::unique_ptr<TMeasuredFont>> fonts_;
};

}  // namespace

QByteArray passportPdf(const TPassportData& data, const QMap<QString, QByteArray>& pictures) {
  QMap<QString, QImage> images;
  std::set<std::string> names;
  for (auto it = pictures.constBegin(); it != pictures.constEnd(); ++it) {
    const QImage image = QImage::fromData(it.value());
    // A picture that Qt cannot decode is dropped, and its name is left out of the names given to
    // the document.
    if (image.isNull()) continue;
    images.insert(it.key(), image);
    names.insert(it.key().toStdString());
  }
  const TPassportDocument document = passportDocument(data, names);

  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // The writer lives only inside this scope, so it is gone before the buffer is closed and the
    // bytes are returned.
    QPdfWriter writer(&buffer);
    writer.setTitle(
        QStringLiteral("Паспорт светофорного объекта: %1").arg(QString::fromStdString(data.Header.Description)));
    writer.setCreator(QStringLiteral("LIR"));
    // One device unit is one point.
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                     QPageLayout::Millimeter));
    // The painter is a temporary object: paint ends it before the writer's scope closes.
    TPdfPainter(writer, images).paint(document);
  }
  buffer.close();
  return bytes;
}

QString savePassportPdf(const TPassportData& data, const QMap<QString, QByteArray>& pictures, const QString& path) {
  // The whole PDF is built in memory first, so the file is written only once it is complete.
  const QByteArray bytes = passportPdf(data, pictures);
  const std::string error =
      saveFileAtomically(path.toStdString(), std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  // Passes on the error text from the atomic save unchanged.
  return QString::fromStdString(error);
}

}  // namespace lir::gui
