// Builds the help document: Markdown in, PDF out, at build time; @VERSION@ in the text becomes <version>.
// Usage: tessaline-helpdoc <input.md> <output.pdf> <version>

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  if (args.size() != 4) {
    std::fprintf(stderr, "usage: tessaline-helpdoc <input.md> <output.pdf> <version>\n");
    return 2;
  }
  QFile input(args[1]);
  if (!input.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "tessaline-helpdoc: cannot read %s\n", qPrintable(args[1]));
    return 1;
  }
  QTextDocument document;
  QFont font;
  font.setFamilies(
      {QStringLiteral("Carlito"), QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("DejaVu Sans")});
  font.setPointSize(11);
  // Ligatures reach the PDF as glyphs without their letters, so a search for "section" would miss "ti".
  font.setStyleStrategy(QFont::PreferNoShaping);
  document.setDefaultFont(font);
  QString text = QString::fromUtf8(input.readAll());
  if (!text.contains(QStringLiteral("@VERSION@"))) {
    std::fprintf(stderr, "tessaline-helpdoc: %s does not say where the version goes (@VERSION@)\n",
                 qPrintable(args[1]));
    return 1;
  }
  document.setMarkdown(text.replace(QStringLiteral("@VERSION@"), args[3]));

  QPdfWriter pdf(args[2]);
  pdf.setTitle(QStringLiteral("Tessaline帮助文档 Tessaline Help Document"));
  pdf.setCreator(QStringLiteral("Tessaline"));
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                QPageLayout::Millimeter));
  document.print(&pdf);
  if (!QFile::exists(args[2])) {
    std::fprintf(stderr, "tessaline-helpdoc: cannot write %s\n", qPrintable(args[2]));
    return 1;
  }
  return 0;
}
