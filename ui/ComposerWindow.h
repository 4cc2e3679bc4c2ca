#pragma once
// The composer: a window of its own in which a section is put together from parts of any kind, as
// `tessaline-cli A + B + ...` puts it together. On the left the list of parts (add, remove, duplicate,
// move up and down) and the fields of the chosen part, made from the table of kinds; on the right the
// section to scale, the listing of the whole and the properties table of each part and of the whole,
// with Print, Copy, Save listing… and Save picture…; Open… and Save… read and write the parts as a section
// file (sections/SectionFile.h), one set a file. Every edit can be
// undone (Ctrl+Z) and done again (Ctrl+Shift+Z); the window keeps its size and place between runs.
// It is a document: the title names the section file, marked while the parts differ from it; closing and
// opening over such parts ask Save, Discard or Cancel; an edit marks the listing out of date, and Copy and
// Save listing take only a listing of the parts as they are.
//
//   ComposerWindow composer(desktop, form);
//   composer.Parts().Add(*FindSectionKind("pipe"), 0);
//   composer.Print();        // composer.Listing(): the bytes `tessaline-cli pipe` writes
//   composer.SaveListing("column.inp");
//   composer.SaveSection("column.csv");   // one set "column": "set,kind,D,...\r\ncolumn,pipe,200,..."
//                                         // title "column.csv — 组合截面 Composite Section — ..."
//   composer.OpenSection("column.csv");   // the same parts again, as one command Ctrl+Z takes back

#include <QMainWindow>
#include <QMessageBox>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "ui/ComposerListing.h"
#include "ui/ComposerParts.h"
#include "ui/MemoListing.h"

class QAction;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace tessaline::ui {

class ComposerPicture;
class Desktop;
class Memo;

// Asks for a picture's width and height in pixels, `initial` at first; nullopt when cancelled.
std::optional<QSize> AskPictureSize(QWidget* parent, QSize initial);

// The most fibers the composer takes in all its parts. It keeps each fiber four times: in its box some 200
// bytes as measured for the tabs (MemoListing.h), in Copy's text as many again, in the listing and as a
// dot some 100 more, some 0.5 GB for 10^6. The picture draws them all again at every zoom and pan, 0.12 to
// 0.24 s for 10^6 (bench/ComposerBench.cpp). tessaline-cli takes any number.
inline constexpr std::int64_t MaxComposerFibers = 1'000'000;

struct ComposerOptions {
  std::int64_t maxFibers = MaxComposerFibers;
  PrintPacing pacing;  // as a tab's Print: its progress after half a second, with Cancel
};

class ComposerWindow : public QMainWindow {
  Q_OBJECT

 public:
  ComposerWindow(Desktop& desktop, QWidget* parent, ComposerOptions options = {});
  ~ComposerWindow() override;

  ComposerParts& Parts() { return parts_; }
  // The part whose fields the form shows; -1 when there are none.
  int CurrentPart() const;
  void SetCurrentPart(int index);
  // The form's line edits of the current part, in the kind's reading order.
  const std::vector<QLineEdit*>& FieldEdits() const { return edits_; }
  // The listing of the last Print, as it is shown; copied and saved only while ListingIsCurrent().
  const std::string& Listing() const { return listing_; }
  // True while the listing is the whole listing of the parts as they are: the last Print ended without
  // a failure or Cancel, there are parts, and none has changed since.
  bool ListingIsCurrent() const { return listingCurrent_; }
  // The section file the parts were last opened from or saved to; empty for a new section.
  const QString& SectionPath() const { return sectionPath_; }
  // The section files opened and saved last, the newest first, kept between runs.
  static QStringList RecentSections();
  ComposerPicture* Picture() const { return picture_; }
  QAction* UndoAction() const { return undo_; }
  QAction* RedoAction() const { return redo_; }

  // The section's settings key: the window's geometry.
  static QString GeometryKey();

 public Q_SLOTS:
  // Prints the parts into the listing and the picture; a failure goes to a message box naming its part,
  // the listing and the picture keeping the parts before it. More than the options' maxFibers in all fail
  // the part that would pass them; a long Print shows its progress, and Cancel keeps the fibers so far.
  void Print();
  // The whole listing to the clipboard as plain text. A listing that is not current (ListingIsCurrent)
  // is not copied: a question says why and offers to Print first, and the clipboard stays as it was
  // unless that Print gives a whole listing.
  void Copy();
  // Asks for a file name and saves the listing there; a listing that is not current is first asked
  // about, as for Copy.
  void SaveListingAs();
  // The listing's bytes into `path`, whole or not at all; false, after a message box, when it cannot or
  // when the listing is not current and the Print offered does not make it so.
  bool SaveListing(const QString& path);
  // Asks for a file name, for a PNG also its size in pixels (at first the picture's own), and saves the
  // picture there.
  void SavePictureAs();
  // The picture as the view shows it, drawn at `size` (an empty size: the picture's own, one pixel to a
  // pixel of the widget whatever the screen's zoom): SVG for a name ending ".svg", else PNG; whole or not
  // at all, false after a message box when it cannot.
  bool SavePicture(const QString& path, QSize size = {});
  // Asks for a profile of the catalogue in a list that a filter narrows ("Add profile…") and adds it
  // after the current part, as Add does.
  void ChooseProfile();
  // Adds the profile of that name (as FindProfile matches it) after the current part; false, adding
  // nothing, for a name no profile has.
  bool AddProfile(const QString& name);
  // Asks for a section file and opens it, once unsaved changes have been saved or discarded.
  void OpenSectionAs();
  // The parts of the file's first set in place of the parts, as one command; the status bar says when the
  // file holds more sets than that. A file that cannot be read, holds no set, or whose first set has a bad
  // row changes nothing: false, after a message box with the row and what is wrong there.
  bool OpenSection(const QString& path);
  // Asks for an ASCII DXF drawing and the layers of its bars, and imports it.
  void ImportDrawingAs();
  // The parts of a section drawn in CAD (composition/DrawingParts.h) after the parts, as one command that
  // Undo takes back whole: each region a polygon part of its layer's material, each circle on one of
  // `barLayers` a point part. A drawing that cannot be read changes nothing: false, after a message box
  // naming the drawing and its line. The notes (what was skipped, the units) go to the status bar.
  bool ImportDrawing(const QString& path, const QStringList& barLayers);
  // Asks for a file name and saves the parts there as a section file; false when nothing was saved.
  bool SaveSectionAs();
  // The parts as one set named after the file ("column" for "column.csv"), whole or not at all; false,
  // after a message box, when there are no parts or the file cannot be written.
  bool SaveSection(const QString& path);

  // True when nothing unsaved would be lost: the parts are as last opened or saved, or the user saved
  // them or chose to discard them (Save, Discard, Cancel). Closing asks it; so does the main window's
  // close, and opening another section file.
  bool MayDiscardParts();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenu();
  QWidget* BuildPartsPanel();
  QWidget* BuildOutputPanel();
  void RefreshList(int current);
  void RebuildForm();
  // The part's field shown with the text of the point its failure names selected.
  void SelectPoint(const FailedPointText& point);
  void ShowText(int part, int field);
  void UpdateButtons();
  // The picture follows the parts shortly after each edit; the listing waits for Print.
  void Redraw();
  // Composes a copy of the parts, the window answering while it runs; nullopt when out of memory.
  std::optional<ComposedSection> Compose(ComposerOutput output);
  void ShowMessage(const QString& text, QMessageBox::Icon icon = QMessageBox::Critical);
  // Writes `bytes` into `path` whole or not at all, saying so in a message box when it cannot.
  bool SaveFile(const QString& path, const QByteArray& bytes);
  void SaveGeometry() const;
  // After any edit of the parts: the listing is no longer current.
  void PartsChanged();
  // True when the listing is current; otherwise says why and offers to Print, true if that Print made it
  // current. `chinese` and `english` name what waits for it: "复制", "copy it".
  bool CurrentListing(const QString& chinese, const QString& english);
  void ShowListingState();
  void UpdateTitle();
  // The file is the one the parts are now: the title names it, and it heads the recent files.
  void SetSectionPath(const QString& path);
  void FillRecentMenu();

  Desktop& desktop_;
  ComposerOptions options_;
  bool composing_ = false;  // a composition runs and lets the window answer: no second one starts
  ComposerParts parts_;
  std::string listing_;
  bool listingCurrent_ = false;
  bool printed_ = false;            // a Print has run
  bool changedSincePrint_ = false;  // and the parts have changed since
  QString sectionPath_;
  QMenu* recent_ = nullptr;
  QLabel* stale_ = nullptr;
  QComboBox* kinds_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* addProfile_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* duplicate_ = nullptr;
  QPushButton* up_ = nullptr;
  QPushButton* down_ = nullptr;
  QWidget* form_ = nullptr;
  QFormLayout* formLayout_ = nullptr;
  std::vector<QLineEdit*> edits_;
  int formPart_ = -1;
  ComposerPicture* picture_ = nullptr;
  Memo* listingView_ = nullptr;
  QPlainTextEdit* propertiesView_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* savePicture_ = nullptr;
  QLabel* status_ = nullptr;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  QTimer* redraw_ = nullptr;
  QObject* undoKeys_ = nullptr;  // the form's line edits give Ctrl+Z and Ctrl+Shift+Z to the window
};

}  // namespace tessaline::ui
