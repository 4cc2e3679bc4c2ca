// tessaline: the window.

#include <QApplication>

#include "ui/Application.h"
#include "ui/Desktop.h"
#include "ui/Unit1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tessaline::ui::ConfigureApplication(app);
  tessaline::ui::Desktop desktop;
  tessaline::ui::TForm1 form(desktop);
  form.show();
  return QApplication::exec();
}
