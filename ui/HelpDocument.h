#pragma once
// The help document: its fixed name, and where the window looks for it.

#include <QString>
#include <QStringList>

class QWidget;

namespace tessaline::ui {

class Desktop;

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

// F1 of the window and of the composer: opens the document found in `folders` with the desktop's viewer.
// Where it is in none, a warning over `owner` names every folder searched; where no viewer opens it, a
// warning says what is missing and how to get it, and names the document once.
void OpenHelpDocument(Desktop& desktop, QWidget* owner, const QStringList& folders = HelpDocumentFolders());

}  // namespace tessaline::ui
