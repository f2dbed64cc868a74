// torvex-docgen: turns Markdown notes into the shipped help files at build
// time.  A manual PDF gets a title page, a contents page with page numbers
// and a running footer; the HTML rendering is the same text for a browser.
// With --icon it renders the scalable icon into PNG files instead.
//
//   torvex-docgen --title T --subtitle S [--pdf OUT.pdf] [--html OUT.html] IN.md...
//   torvex-docgen --icon IN.svg OUTDIR SIZE...      (writes OUTDIR/SIZE/torvex.png)
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QtMath>
#ifdef TORVEX_DOCGEN_SVG
#include <QSvgRenderer>
#endif

#include <algorithm>
#include <cstdio>

namespace {

struct Options {
    QString title, subtitle, pdf, html;
    QStringList inputs;
};

// Markdown of several notes, one after the other.
bool ReadInputs(const QStringList& paths, QString& markdown) {
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "torvex-docgen: cannot read %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
            return false;
        }
        markdown += QString::fromUtf8(file.readAll()) + QStringLiteral("\n\n");
    }
    return true;
}

struct Heading {
    QString text;
    int level = 0;
    int position = 0;  // of its block in the document
};

QList<Heading> Headings(const QTextDocument& doc, int maxLevel) {
    QList<Heading> list;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const int level = b.blockFormat().headingLevel();
        if (level > 0 && level <= maxLevel) list.append({b.text(), level, b.position()});
    }
    return list;
}

// Tables of the notes: single thin rules, some padding, a shaded header row.
void StyleTables(QTextFrame* frame) {
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            QTextTableFormat tf = table->format();
            tf.setBorder(0.5);
            tf.setBorderBrush(QColor(0x90, 0x90, 0x90));
            tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            tf.setCellSpacing(0);
            tf.setCellPadding(3);
            table->setFormat(tf);
            for (int col = 0; col < table->columns(); ++col) {
                QTextTableCell cell = table->cellAt(0, col);
                QTextTableCellFormat cf = cell.format().toTableCellFormat();
                cf.setBackground(QColor(0xe8, 0xe8, 0xe8));
                cell.setFormat(cf);
            }
        }
        StyleTables(child);
    }
}

// Typography shared by the PDF and the HTML: serif body, sans headings, a
// little air before headings and between paragraphs.
void Style(QTextDocument& doc) {
    StyleTables(doc.rootFrame());
    QFont body(QStringLiteral("Liberation Serif"), 11);
    body.setStyleHint(QFont::Serif);
    doc.setDefaultFont(body);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextCursor c(b);
        QTextBlockFormat bf = b.blockFormat();
        const int level = bf.headingLevel();
        if (level > 0) {
            bf.setTopMargin(level == 1 ? 18 : 12);
            bf.setBottomMargin(6);
            bf.setPageBreakPolicy(level == 1 ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
            c.setBlockFormat(bf);
            c.select(QTextCursor::BlockUnderCursor);
            QTextCharFormat cf;
            cf.setFontFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
            cf.setFontWeight(QFont::Bold);
            cf.setFontPointSize(level == 1 ? 18 : level == 2 ? 14 : 12);
            c.mergeCharFormat(cf);
        } else if (!b.textList() && !c.currentTable()) {
            if (bf.nonBreakableLines() || bf.hasProperty(QTextFormat::BlockCodeFence)) {
                // Code and report lines: shaded, a size smaller, wrapped
                // rather than cut at the margin.
                bf.setNonBreakableLines(false);
                bf.setBackground(QColor(0xf0, 0xf0, 0xf0));
                bf.setLeftMargin(8);
                c.setBlockFormat(bf);
                c.select(QTextCursor::BlockUnderCursor);
                QTextCharFormat cf;
                cf.setFontPointSize(9);
                c.mergeCharFormat(cf);
                continue;
            }
            bf.setBottomMargin(6);
            c.setBlockFormat(bf);
        }
    }
}

// Writes the title page and a contents table whose page cells hold
// placeholders until the body is laid out.
void WriteFrontMatter(QTextCursor& c, const Options& o, const QList<Heading>& headings) {
    QTextCharFormat sans;
    sans.setFontFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    const auto line = [&](const QString& text, double points, bool bold, double topMargin) {
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        centred.setTopMargin(topMargin);
        QTextCharFormat f = sans;
        f.setFontPointSize(points);
        f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
        c.insertBlock(centred);
        c.insertText(text, f);
    };
    // A block's top margin is dropped at the top of a page: an empty first
    // block's bottom margin lowers the title to a third of the page.
    QTextBlockFormat spacer;
    spacer.setBottomMargin(220);
    c.setBlockFormat(spacer);
    line(QStringLiteral("TORVEX 2015"), 30, true, 0);
    line(o.title, 20, false, 14);
    line(o.subtitle, 12, false, 60);
    line(QStringLiteral("Version 2015.5.5"), 12, false, 8);

    QTextBlockFormat contentsHead;
    contentsHead.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    contentsHead.setBottomMargin(12);
    QTextCharFormat headFormat = sans;
    headFormat.setFontPointSize(18);
    headFormat.setFontWeight(QFont::Bold);
    c.insertBlock(contentsHead);
    c.insertText(QStringLiteral("Contents"), headFormat);
    if (headings.isEmpty()) return;

    QTextTableFormat tf;
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    tf.setBorder(0);
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    tf.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 90), QTextLength(QTextLength::PercentageLength, 10)});
    tf.setCellPadding(1);
    tf.setCellSpacing(0);
    QTextTable* table = c.insertTable(int(headings.size()), 2, tf);
    for (int i = 0; i < headings.size(); ++i) {
        const Heading& h = headings[i];
        QTextCharFormat f;
        f.setFontPointSize(11);
        if (h.level == 1) f.setFontWeight(QFont::Bold);
        QTextBlockFormat left;
        left.setLeftMargin(h.level == 1 ? 0 : 16);
        left.setTopMargin(h.level == 1 && i > 0 ? 8 : 0);
        QTextCursor cell = table->cellAt(i, 0).firstCursorPosition();
        cell.setBlockFormat(left);
        cell.insertText(h.text, f);
        QTextBlockFormat right = left;
        right.setLeftMargin(0);
        right.setAlignment(Qt::AlignRight);
        QTextCursor page = table->cellAt(i, 1).firstCursorPosition();
        page.setBlockFormat(right);
        page.insertText(QStringLiteral("000"), f);
    }
}

bool WritePdf(QTextDocument& doc, const Options& o) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(o.pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(22, 20, 22, 16), QPageLayout::Millimeter);
    printer.setDocName(QStringLiteral("TORVEX 2015 ") + o.title);
    printer.setCreator(QStringLiteral("TORVEX 2015.5.5"));

    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    const double dpi = printer.resolution();
    const double footer = 0.45 * dpi;  // room for the running footer, device pixels
    // Lay the text out at 96 dpi, whatever the platform's screen, and scale
    // the painter to the printer; margins and spacing stay in those units.
    QImage layoutDevice(1, 1, QImage::Format_RGB32);
    layoutDevice.setDotsPerMeterX(qRound(96 / 0.0254));
    layoutDevice.setDotsPerMeterY(qRound(96 / 0.0254));
    doc.documentLayout()->setPaintDevice(&layoutDevice);
    const double scale = dpi / 96.0;
    doc.setPageSize(QSizeF(area.width() / scale, (area.height() - footer) / scale));

    // Page numbers of the headings, after the contents exist (their own page
    // count no longer changes when the numbers are filled in).
    const QList<Heading> headings = Headings(doc, 2);
    QList<QTextTableCell> cells;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextCursor c(b);
        if (QTextTable* t = c.currentTable()) {
            for (int r = 0; r < t->rows(); ++r) cells.append(t->cellAt(r, 1));
            break;
        }
    }
    const double pageHeight = doc.pageSize().height();
    QList<int> pageOf;
    for (const Heading& h : headings) {
        // The heading's first line: a heading that no longer fits at the
        // foot of a page keeps its margin there but moves its text on.
        const QTextBlock block = doc.findBlock(h.position);
        double top = doc.documentLayout()->blockBoundingRect(block).top();
        if (block.layout() != nullptr && block.layout()->lineCount() > 0) top += block.layout()->lineAt(0).y();
        pageOf.append(int(top / pageHeight) + 1);
    }
    for (int i = int(std::min(cells.size(), pageOf.size())) - 1; i >= 0; --i) {
        QTextCursor c = cells[i].firstCursorPosition();
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        const QTextCharFormat f = c.charFormat();
        c.insertText(QString::number(pageOf[i]), f);
    }
    // The edit above relays the text out lazily; a new page size lays it
    // all out again at once.
    const QSizeF pageSize = doc.pageSize();
    doc.setPageSize(QSizeF(pageSize.width(), pageSize.height() + 1));
    doc.setPageSize(pageSize);

    QPainter painter;
    if (!painter.begin(&printer)) {
        std::fprintf(stderr, "torvex-docgen: cannot write %s\n", qPrintable(o.pdf));
        return false;
    }
    QFont footerFont(QStringLiteral("Liberation Sans"));
    footerFont.setPixelSize(int(9.0 / 72.0 * dpi));
    // Asking for the last block's place lays the text out to its end.
    const double end = std::max(doc.documentLayout()->blockBoundingRect(doc.lastBlock()).bottom(),
                                doc.documentLayout()->documentSize().height());
    const int pages = std::max(1, qCeil(end / pageHeight));
    for (int p = 0; p < pages; ++p) {
        if (p > 0) printer.newPage();
        painter.save();
        const QRectF view(0, p * pageHeight, doc.pageSize().width(), pageHeight);
        painter.scale(scale, scale);
        painter.translate(0, -view.top());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = view;
        painter.setClipRect(view);
        doc.documentLayout()->draw(&painter, ctx);
        painter.restore();
        if (p == 0) continue;  // the title page carries no footer
        const double y = area.height() - footer * 0.55;
        painter.setPen(QPen(Qt::gray, dpi / 150.0));
        painter.drawLine(QPointF(0, y), QPointF(area.width(), y));
        painter.setPen(Qt::black);
        painter.setFont(footerFont);
        const QRectF line(0, y + dpi * 0.04, area.width(), footer * 0.5);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("TORVEX 2015 — ") + o.title);
        painter.drawText(line, Qt::AlignRight | Qt::AlignTop, QStringLiteral("%1").arg(p + 1));
    }
    return painter.end();
}

bool WriteHtml(const QString& markdown, const Options& o) {
    QTextDocument doc;
    doc.setMarkdown(markdown);
    Style(doc);
    doc.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("TORVEX 2015 ") + o.title);
    // Anchors on the headings and a list of links to them above the text.
    QString contents = QStringLiteral("<p style=\"font-family:'Liberation Sans','DejaVu Sans';font-size:14pt;font-weight:700;\">Contents</p>\n<ul>\n");
    int n = 0;
    for (const Heading& h : Headings(doc, 2)) {
        const QString id = QStringLiteral("section-%1").arg(++n);
        QTextCursor c(doc.findBlock(h.position));
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat anchor;
        anchor.setAnchor(true);
        anchor.setAnchorNames({id});
        c.mergeCharFormat(anchor);
        contents += QStringLiteral("<li style=\"margin-left:%1em;\"><a href=\"#%2\">%3</a></li>\n")
                        .arg(h.level == 1 ? 0 : 1.5)
                        .arg(id, h.text.toHtmlEscaped());
    }
    contents += QStringLiteral("</ul>\n<hr />\n");
    QString html = doc.toHtml();
    // A readable column in a browser window, then the contents.
    const int body = html.indexOf(QStringLiteral("<body style=\""));
    if (body >= 0) {
        html.insert(body + int(qstrlen("<body style=\"")), QStringLiteral("max-width:46em; margin:2em auto; padding:0 1em;"));
        const int text = html.indexOf(QLatin1Char('>'), body) + 1;
        html.insert(text, QLatin1Char('\n') + contents);
    }
    QFile file(o.html);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(html.toUtf8()) < 0) {
        std::fprintf(stderr, "torvex-docgen: cannot write %s: %s\n", qPrintable(o.html), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

int RenderIcons(const QStringList& args) {
    if (args.size() < 3) return 2;
#ifndef TORVEX_DOCGEN_SVG
    std::fputs("torvex-docgen: built without Qt Svg, cannot render icons\n", stderr);
    return 1;
#else
    QSvgRenderer svg(args[0]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "torvex-docgen: cannot read the icon %s\n", qPrintable(args[0]));
        return 1;
    }
    for (int i = 2; i < args.size(); ++i) {
        const int size = args[i].toInt();
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p);
        p.end();
        const QString folder = args[1] + QStringLiteral("/%1").arg(size);
        QDir().mkpath(folder);
        if (!image.save(folder + QStringLiteral("/torvex.png"), "PNG")) {
            std::fprintf(stderr, "torvex-docgen: cannot write %s/torvex.png\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && args.first() == QStringLiteral("--icon")) return RenderIcons(args.mid(1));

    Options o;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QStringLiteral("--title") && hasValue) o.title = args[++i];
        else if (a == QStringLiteral("--subtitle") && hasValue) o.subtitle = args[++i];
        else if (a == QStringLiteral("--pdf") && hasValue) o.pdf = args[++i];
        else if (a == QStringLiteral("--html") && hasValue) o.html = args[++i];
        else o.inputs.append(a);
    }
    if (o.inputs.isEmpty() || (o.pdf.isEmpty() && o.html.isEmpty())) {
        std::fputs("usage: torvex-docgen --title T --subtitle S [--pdf OUT] [--html OUT] IN.md...\n", stderr);
        return 2;
    }
    QString markdown;
    if (!ReadInputs(o.inputs, markdown)) return 1;

    if (!o.html.isEmpty() && !WriteHtml(markdown, o)) return 1;
    if (!o.pdf.isEmpty()) {
        QTextDocument doc;
        doc.setMarkdown(markdown);
        Style(doc);
        const QList<Heading> headings = Headings(doc, 2);
        // An empty block before the first one, formatted like it, takes the
        // front matter; the first heading keeps its own block and format.
        QTextCursor c(&doc);
        c.insertBlock(c.blockFormat(), c.blockCharFormat());
        c.movePosition(QTextCursor::Start);
        WriteFrontMatter(c, o, headings);
        if (!WritePdf(doc, o)) return 1;
    }
    return 0;
}
