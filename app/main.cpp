#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "app/MainWindowDesign.h"
#include "app/frmVorlagenAuswahl.h"
#include "edgesim/client/EdgeSimHost.h"
#include "edgesim/protocol/RuntimeFolder.h"
#include "platform/Factory.h"
#include "platform/qt/QtToolkit.h"

namespace {

// The command line's argument text without the program's name, the arguments joined by blanks. Qt has
// taken its own options out of argv by now.
std::string argumentText(int argc, char** argv) {
  std::string text;
  for (int index = 1; index < argc; ++index) {
    if (index > 1) text += ' ';
    text += argv[index];
  }
  return text;
}

// Qt's own texts (the buttons of the message boxes) in the language of the program's texts: the language
// code on the command line, else German, the language of the default text file.
void installQtTranslation(QApplication& application, QTranslator& translator, const std::string& arguments) {
  const bool isLanguageCode = arguments.size() == 5 && arguments[2] == '_';
  const std::string language = isLanguageCode ? arguments.substr(0, 2) : "de";
  if (translator.load(QString::fromStdString("qtbase_" + language),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    application.installTranslator(&translator);
}

}  // namespace

int main(int argc, char** argv) {
  // A log line or settings file written beyond the file-size limit fails and is reported; the run goes on.
  platform::ignoreWriteSignals();
  QApplication application(argc, argv);
  const std::string arguments = argumentText(argc, argv);
  QTranslator qtTexts;
  installQtTranslation(application, qtTexts, arguments);
  try {
    // The clipboard is the one that EdgeSim, the stand-in CAD application, shares with us.
    platform::Services services = platform::createServices("Sorvane", edgesim::runtimeFolder);
    auto toolkit = std::make_shared<platform::QtToolkit>(mainWindowDesign());
    services.window = toolkit;
    frmVorlagenAuswahl window(
        services, std::make_shared<edgesim::EdgeSimHost>(),
        WindowEnvironment{platform::executableFolder(), arguments, SORVANE_VERSION_MAJOR,
                          SORVANE_VERSION_MINOR, SORVANE_VERSION_REVISION});
    return toolkit->run(window);
  } catch (const std::exception& failure) {
    std::cerr << "Sorvane: " << failure.what() << '\n';
  }
  return 1;
}
