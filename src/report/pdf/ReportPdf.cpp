#include "report/pdf/ReportPdf.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <functional>

#include "eq/EqGeometry.h"
#include "report/ReportTexts.h"
#include "report/pdf/ReportGraph.h"

namespace dsp {

namespace {

constexpr int kDpi = 1200;
constexpr double kUnit = kDpi / 72.0; // device units per typographic point
constexpr double kMargin = 42;        // page margin, points
constexpr double kFooter = 18;        // room for the page footer, points
constexpr double kRow = 11.5;         // table row height, points
constexpr double kGap = 14;           // space between blocks, points
constexpr size_t kBandsPerTable = 10;
constexpr double kBandTableWidth = 226; // points

const QColor kInk(0x20, 0x20, 0x20);
const QColor kMuted(0x80, 0x80, 0x80);
const QColor kRule(0xC8, 0xC8, 0xC8);
const QColor kBand(0xF4, 0xF4, 0xF4);
const QColor kAccent(0xFF, 0x66, 0x00);

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Fonts: Noto Sans CJK carries Latin and Chinese with one look in both languages.
QFont Font(double pt, bool bold = false) {
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPointSizeF(pt);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    f.setStyleStrategy(QFont::PreferNoShaping); // no ligatures: the text extracts letter by letter
    return f;
}

// Painting helpers in points.
class Canvas {
public:
    explicit Canvas(QPainter& p) : p_(p) {}
    QPainter& Painter() { return p_; }

    void Text(double x, double y, double w, double h, const QString& text, const QFont& font,
              const QColor& color, int align = Qt::AlignLeft | Qt::AlignVCenter) {
        p_.setFont(font);
        p_.setPen(color);
        const QRectF r(x * kUnit, y * kUnit, w * kUnit, h * kUnit);
        const QString shown =
            QFontMetricsF(font, p_.device()).elidedText(text, Qt::ElideRight, r.width());
        p_.drawText(r, align, shown);
    }
    // Width of a text in points.
    double Width(const QString& text, const QFont& font) const {
        return QFontMetricsF(font, p_.device()).horizontalAdvance(text) / kUnit;
    }
    void Line(double x1, double y1, double x2, double y2, const QColor& color, double width) {
        p_.setPen(QPen(color, width * kUnit));
        p_.drawLine(QPointF(x1 * kUnit, y1 * kUnit), QPointF(x2 * kUnit, y2 * kUnit));
    }
    void Fill(double x, double y, double w, double h, const QColor& color) {
        p_.fillRect(QRectF(x * kUnit, y * kUnit, w * kUnit, h * kUnit), color);
    }

private:
    QPainter& p_;
};

// A piece of the report that stays on one page.
struct Block {
    double height = 0;
    std::function<void(Canvas&, double x, double y, double width)> draw;
    bool keepWithNext = false; // goes to the next page with the block after it
};

// Name/value rows of a group as a small two-column table.
double GroupHeight(const ReportGroup& g) {
    return kRow + 2 + kRow * double(g.Rows.size());
}

void DrawGroup(Canvas& c, const ReportGroup& g, double x, double y, double w) {
    c.Text(x, y, w, kRow, Q(g.Title), Font(7.5, true), kInk);
    c.Line(x, y + kRow + 0.5, x + w, y + kRow + 0.5, kRule, 0.6);
    double ry = y + kRow + 2;
    for (const ReportRow& r : g.Rows) {
        // The value whole; the name gives way when the two do not fit.
        const double valueW = std::min(w * 0.7, c.Width(Q(r.Value), Font(7.5)) + 1);
        c.Text(x, ry, w - valueW - 6, kRow, Q(r.Name), Font(7.5), kMuted);
        c.Text(x + w - valueW, ry, valueW, kRow, Q(r.Value), Font(7.5), kInk,
               Qt::AlignRight | Qt::AlignVCenter);
        ry += kRow;
    }
}

// Groups flowed into `columns` columns, each group into the shortest column so far.
struct GroupGrid {
    std::vector<std::pair<int, double>> place; // column and top of each group
    double height = 0;
};
GroupGrid LayoutGroups(const std::vector<ReportGroup>& groups, int columns) {
    GroupGrid grid;
    std::vector<double> tops(size_t(columns), 0.0);
    for (const ReportGroup& g : groups) {
        const auto col = size_t(std::min_element(tops.begin(), tops.end()) - tops.begin());
        grid.place.push_back({int(col), tops[col]});
        tops[col] += GroupHeight(g) + 8;
    }
    grid.height = std::max(0.0, *std::max_element(tops.begin(), tops.end()) - 8);
    return grid;
}

Block GroupsBlock(const std::vector<ReportGroup>& groups, int columns) {
    const GroupGrid grid = LayoutGroups(groups, columns);
    return {grid.height, [groups, grid, columns](Canvas& c, double x, double y, double w) {
                const double gap = 16;
                const double colW = (w - gap * (columns - 1)) / columns;
                for (size_t i = 0; i < groups.size(); ++i) {
                    const auto [col, top] = grid.place[i];
                    DrawGroup(c, groups[i], x + col * (colW + gap), y + top, colW);
                }
            }};
}

// The band table, in two tables side by side past ten bands.
Block BandsBlock(const std::vector<ReportBand>& bands, bool zh) {
    const size_t perColumn = kBandsPerTable;
    const size_t rows = std::min(bands.size(), perColumn);
    const double height = kRow * double(rows + 1) + 2;
    return {height, [bands, zh, perColumn](Canvas& c, double x, double y, double w) {
                static constexpr double widths[] = {26, 44, 60, 54, 42};
                const double tableW = kBandTableWidth;
                const double gap = std::max(20.0, (w - 2 * tableW) / 2);
                const QString head[] = {
                    Q(ReportTextOf(ReportText::Band, zh)), Q(ReportTextOf(ReportText::Type, zh)),
                    Q(ReportTextOf(ReportText::Frequency, zh)),
                    Q(ReportTextOf(ReportText::Gain, zh)), Q(ReportTextOf(ReportText::Q, zh))};
                for (size_t t = 0; t * perColumn < bands.size(); ++t) {
                    const double tx = x + double(t) * (tableW + gap);
                    double cx = tx;
                    for (int k = 0; k < 5; ++k) {
                        const int align =
                            (k == 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
                        c.Text(cx, y, widths[k] - 6, kRow, head[k], Font(7, true), kInk, align);
                        cx += widths[k];
                    }
                    c.Line(tx, y + kRow + 0.5, tx + tableW, y + kRow + 0.5, kRule, 0.6);
                    double ry = y + kRow + 2;
                    for (size_t i = t * perColumn; i < std::min(bands.size(), (t + 1) * perColumn);
                         ++i) {
                        const ReportBand& b = bands[i];
                        if (i % 2 == 1)
                            c.Fill(tx, ry, tableW, kRow, kBand);
                        const QColor ink = b.Active ? kInk : kMuted;
                        const QString cells[] = {QString::number(b.Number), Q(b.Type),
                                                 Q(b.Frequency), Q(b.Gain), Q(b.Q)};
                        cx = tx;
                        for (int k = 0; k < 5; ++k) {
                            const int align =
                                (k == 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
                            c.Text(cx, ry, widths[k] - 6, kRow, cells[k], Font(7.5), ink, align);
                            cx += widths[k];
                        }
                        ry += kRow;
                    }
                }
            }};
}

// A heading line with a rule under it.
Block HeadingBlock(const QString& text, double size, const QString& note = {}) {
    const double h = size * 1.6 + 4;
    return {h, [text, size, note, h](Canvas& c, double x, double y, double w) {
                c.Text(x, y, w, size * 1.6, text, Font(size, true), kInk);
                if (!note.isEmpty())
                    c.Text(x, y, w, size * 1.6, note, Font(7.5), kMuted,
                           Qt::AlignRight | Qt::AlignVCenter);
                c.Line(x, y + h - 2, x + w, y + h - 2, kAccent, 0.8);
            }};
}

Block LineBlock(const QString& left, const QString& right, double size, bool bold,
                const QColor& color) {
    return {size * 1.7, [=](Canvas& c, double x, double y, double w) {
                c.Text(x, y, w * 0.3, size * 1.7, left, Font(size, bold), kInk);
                c.Text(x + w * 0.3, y, w * 0.7, size * 1.7, right, Font(size), color);
            }};
}

std::vector<GraphCurve> CurvesOf(const ReportChannel& ch) {
    std::vector<GraphCurve> curves;
    for (size_t i = 0; i < ch.Sets.size(); ++i)
        curves.push_back({ch.Sets[i].Curve, GraphCurveColor(int(i)), Q(ch.Sets[i].Label)});
    if (curves.empty()) // a summarised channel: its flat line
        curves.push_back(
            {std::vector<double>(size_t(EQGridSteps) + 1, 0.0), GraphCurveColor(0), {}});
    return curves;
}

Block GraphBlock(const std::vector<GraphCurve>& curves) {
    const double h = 150;
    return {h, [curves, h](Canvas& c, double x, double y, double w) {
                DrawEqGraph(c.Painter(), QRectF(x * kUnit, y * kUnit, w * kUnit, h * kUnit), curves,
                            kUnit);
            }};
}

void AddChannel(std::vector<Block>& blocks, const ReportChannel& ch, bool zh) {
    if (ch.Summarised) {
        blocks.push_back(LineBlock(Q(ch.Name), Q(ch.Summary), 8.5, true, kMuted));
        return;
    }
    const bool oneLabelledSet = ch.Sets.size() == 1 && !ch.Sets[0].Label.empty();
    Block head = HeadingBlock(Q(ch.Name), 12, oneLabelledSet ? Q(ch.Sets[0].Label) : QString());
    Block graph = GraphBlock(CurvesOf(ch));
    // The heading stays with its graph, the graph with the first band table.
    blocks.push_back({head.height + 6 + graph.height,
                      [head, graph](Canvas& c, double x, double y, double w) {
                          head.draw(c, x, y, w);
                          graph.draw(c, x, y + head.height + 6, w);
                      },
                      true});
    for (const ReportSet& set : ch.Sets) {
        QString title = ch.Sets.size() > 1 ? Q(set.Label) : QString();
        if (set.EqBypassed)
            title += (title.isEmpty() ? "" : " · ") + Q(ReportTextOf(ReportText::EqBypassOn, zh));
        Block bands = BandsBlock(set.Bands, zh);
        if (!title.isEmpty()) {
            Block label = LineBlock(title, {}, 9, true, kInk);
            bands = {label.height + bands.height,
                     [label, bands](Canvas& c, double x, double y, double w) {
                         label.draw(c, x, y, w);
                         bands.draw(c, x, y + label.height, w);
                     }};
        }
        if (set.Bands.size() > kBandsPerTable) { // two band tables: the values below them
            blocks.push_back(bands);
            blocks.push_back(GroupsBlock(set.Groups, 3));
            continue;
        }
        // One band table, the values in two columns beside it.
        const Block groups = GroupsBlock(set.Groups, 2);
        blocks.push_back({std::max(bands.height, groups.height),
                          [bands, groups](Canvas& c, double x, double y, double w) {
                              bands.draw(c, x, y, w);
                              const double left = kBandTableWidth + 24;
                              groups.draw(c, x + left, y, w - left);
                          }});
    }
}

std::vector<Block> Blocks(const ReportModel& m) {
    std::vector<Block> blocks;
    blocks.push_back({28, [h = Q(m.Heading)](Canvas& c, double x, double y, double w) {
                          c.Text(x, y, w, 26, h, Font(20, true), kInk);
                      }});
    ReportGroup title{{}, m.TitleBlock};
    const double titleH = kRow * 1.3 * double(m.TitleBlock.size());
    blocks.push_back({titleH, [title](Canvas& c, double x, double y, double w) {
                          double ry = y;
                          for (const ReportRow& r : title.Rows) {
                              c.Text(x, ry, 90, kRow * 1.3, Q(r.Name), Font(9), kMuted);
                              c.Text(x + 90, ry, w - 90, kRow * 1.3, Q(r.Value), Font(9, true),
                                     kInk);
                              ry += kRow * 1.3;
                          }
                      }});
    blocks.push_back(HeadingBlock(Q(ReportTextOf(ReportText::SystemPage, m.Chinese)), 12));
    blocks.push_back(GroupsBlock(m.System, 3));
    bool lastSummarised = false;
    for (const ReportChannel& ch : m.Channels) {
        // Summarised channels follow each other as a list of lines.
        if (!(ch.Summarised && lastSummarised))
            blocks.push_back({kGap / 2, [](Canvas&, double, double, double) {}});
        AddChannel(blocks, ch, m.Chinese);
        lastSummarised = ch.Summarised;
    }
    return blocks;
}

struct Placed {
    int page;
    double y;
};

// Places the blocks on pages of the given content height.
std::vector<Placed> Paginate(const std::vector<Block>& blocks, double top, double bottom) {
    std::vector<Placed> placed;
    int page = 0;
    double y = top;
    for (const Block& b : blocks) {
        double need = b.height;
        if (b.keepWithNext && &b != &blocks.back())
            need += 6 + (&b + 1)->height;
        if (y + need > bottom && y > top) {
            ++page;
            y = top;
        }
        placed.push_back({page, y});
        y += b.height + (b.height > kGap ? 6 : 0);
    }
    return placed;
}

QPageSize PageSizeOf(ReportPaper paper) {
    return QPageSize(paper == ReportPaper::A4 ? QPageSize::A4 : QPageSize::Letter);
}

// XMP metadata without the writer's clock or random document id.
QByteArray Metadata(const QString& title, const QString& date) {
    const QString xml = "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                        "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
                        "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
                        "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
                        "xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
                        "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>" +
                        title.toHtmlEscaped() +
                        "</rdf:li></rdf:Alt></dc:title>\n"
                        "<xmp:CreatorTool>dsptuner</xmp:CreatorTool>\n"
                        "<xmp:CreateDate>" +
                        date.toHtmlEscaped() +
                        "</xmp:CreateDate>\n"
                        "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>";
    return xml.toUtf8();
}

// The writer stamps its own clock as the creation date; put the title date there instead,
// padded to the stamp's length so that the cross-reference offsets stay right.
void FixCreationDate(QByteArray& pdf, const QString& date) {
    const QByteArray key = "/CreationDate (D:";
    const qsizetype start = pdf.indexOf(key);
    const qsizetype end = start < 0 ? -1 : pdf.indexOf(')', start);
    if (end < 0)
        return;
    const qsizetype from = start + key.size();
    QByteArray day = date.toLatin1();
    day.replace("-", "");
    const QByteArray stamp =
        (day.left(8).leftJustified(8, '0') + "000000Z").leftJustified(end - from, ' ', true);
    pdf.replace(from, end - from, stamp);
}

} // namespace

QByteArray RenderReportPdf(const ReportModel& model, ReportPaper paper) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kDpi);
        writer.setPageLayout(
            QPageLayout(PageSizeOf(paper), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(Q(model.Heading + " — " + model.TitleBlock.front().Value));
        writer.setCreator(QStringLiteral("dsptuner"));
        const QString date = model.TitleBlock.size() > 1 ? Q(model.TitleBlock[1].Value) : "";
        writer.setDocumentXmpMetadata(Metadata(writer.title(), date));

        const QSizeF pagePt = PageSizeOf(paper).size(QPageSize::Point);
        const double width = pagePt.width() - 2 * kMargin;
        const double top = kMargin;
        const double bottom = pagePt.height() - kMargin - kFooter;
        const std::vector<Block> blocks = Blocks(model);
        const std::vector<Placed> placed = Paginate(blocks, top, bottom);
        const int pages = placed.empty() ? 1 : placed.back().page + 1;

        QPainter painter(&writer);
        Canvas canvas(painter);
        auto footer = [&](int page) {
            const double y = pagePt.height() - kMargin;
            canvas.Line(kMargin, y - 4, kMargin + width, y - 4, kRule, 0.5);
            canvas.Text(kMargin, y - 2, width * 0.7, 12, Q(model.TitleBlock.front().Value), Font(7),
                        kMuted);
            QString pageText =
                Q(ReportTextOf(ReportText::Page, model.Chinese)).arg(page + 1).arg(pages);
            canvas.Text(kMargin + width * 0.7, y - 2, width * 0.3, 12, pageText, Font(7), kMuted,
                        Qt::AlignRight | Qt::AlignVCenter);
        };
        int page = 0;
        for (size_t i = 0; i < blocks.size(); ++i) {
            while (placed[i].page > page) {
                footer(page);
                writer.newPage();
                ++page;
            }
            blocks[i].draw(canvas, kMargin, placed[i].y, width);
        }
        footer(page);
    }
    const QString date = model.TitleBlock.size() > 1 ? Q(model.TitleBlock[1].Value) : "";
    FixCreationDate(bytes, date);
    return bytes;
}

bool WriteReportPdf(const ReportModel& model, ReportPaper paper, const QString& path,
                    QString* error) {
    const QByteArray bytes = RenderReportPdf(model, paper);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QString ChannelPictureName(const ReportModel& model, int channelIndex) {
    QString name = Q(model.Channels[size_t(channelIndex)].Name);
    for (QChar& ch : name)
        if (QStringLiteral("\\/:*?\"<>|").contains(ch))
            ch = '_';
    return QString("%1-%2.png").arg(channelIndex + 1, 2, 10, QChar('0')).arg(name);
}

bool WriteChannelPictures(const ReportModel& model, const QString& dir, QString* error) {
    if (!QDir().mkpath(dir)) {
        if (error)
            *error = QStringLiteral("cannot create folder %1").arg(dir);
        return false;
    }
    for (size_t i = 0; i < model.Channels.size(); ++i) {
        const QImage image =
            RenderEqGraphImage(CurvesOf(model.Channels[i]), 1600, 600, Q(model.Channels[i].Name));
        const QString path = QDir(dir).filePath(ChannelPictureName(model, int(i)));
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
            if (error)
                *error = path + ": " + file.errorString();
            return false;
        }
    }
    return true;
}

} // namespace dsp
