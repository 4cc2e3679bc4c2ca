#pragma once
// The help document: its fixed name, and where the window looks for it.

#include <QString>
#include <QStringList>

namespace tessaline::ui {

inline const QString HelpDocumentName = QStringLiteral("Tessaline帮助文档 Tessaline Help Document.pdf");

// The current folder first, then the program's own folder, then the documentation folder of the
// installed layout, found from the program's folder: for /usr/bin/tessaline or /opt/t/usr/bin/tessaline,
// /usr/share/doc/tessaline or /opt/t/usr/share/doc/tessaline.
QStringList HelpDocumentFolders();

// The document's full path in the first folder that holds it as a file; empty when none does.
// With the document only in /opt/tessaline:
//   HelpDocumentPath({"/tmp/empty", "/opt/tessaline"}) -> "/opt/tessaline/" + HelpDocumentName
//   HelpDocumentPath({"/tmp/empty"}) -> ""
QString HelpDocumentPath(const QStringList& folders);

}  // namespace tessaline::ui
