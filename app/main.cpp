#include <QApplication>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "app/frmVorlagenAuswahl.h"
#include "edgesim/client/EdgeSimHost.h"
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

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  try {
    platform::Services services = platform::createServices();
    auto toolkit = std::make_shared<platform::QtToolkit>();
    services.window = toolkit;
    frmVorlagenAuswahl window(
        services, std::make_shared<edgesim::EdgeSimHost>(),
        WindowEnvironment{platform::executableFolder(), argumentText(argc, argv), SORVANE_VERSION_MAJOR,
                          SORVANE_VERSION_MINOR, SORVANE_VERSION_REVISION});
    return toolkit->run(window);
  } catch (const std::exception& failure) {
    std::cerr << "Sorvane: " << failure.what() << '\n';
  }
  return 1;
}
