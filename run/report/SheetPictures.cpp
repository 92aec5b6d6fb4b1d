#include "run/report/SheetPictures.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "exchange/DraftObjects.h"
#include "platform/AtomicFile.h"
#include "platform/Factory.h"
#include "platform/PathText.h"
#include "platform/ServiceError.h"
#include "solidedge/automation/Automation.h"
#include "support/Hash.h"

namespace {

constexpr std::size_t nameLength = 40;

// Letters, digits, '-' and '_' of ASCII stay; anything else (a separator, a blank, a letter of another
// script, a control character) becomes '_'.
std::string safeName(const std::string& name) {
  std::string safe;
  for (const char c : name) {
    if (safe.size() == nameLength) break;
    const auto byte = static_cast<unsigned char>(c);
    const bool kept = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                      (byte >= 'a' && byte <= 'z') || byte == '-' || byte == '_';
    safe += kept ? c : '_';
  }
  return safe;
}

std::string fileNameOf(const std::string& path) {
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Made member by member: GCC's -O3 takes the aggregate's temporaries for uninitialised.
SheetPicture pictureOf(const std::string& sheet, const SheetPicture::File& before,
                       const SheetPicture::File& after) {
  SheetPicture picture;
  picture.sheet = sheet;
  picture.before = before;
  picture.after = after;
  return picture;
}

std::string problemText(const std::exception& error) {
  if (const auto* failure = dynamic_cast<const solidedge::Failure*>(&error)) return failure->description();
  return error.what();
}

}  // namespace

std::string pictureStem(const std::string& path) {
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a64(path)));
  std::string stem = fileNameOf(path);
  const std::size_t dot = stem.rfind('.');
  if (dot != std::string::npos && dot > 0) stem.resize(dot);
  return safeName(stem) + "-" + hash;
}

SheetPictures::SheetPictures(std::string folder, platform::Services services)
    : m_folder(std::move(folder)), m_services(std::move(services)) {
  while (m_folder.size() > 1 && m_folder.back() == platform::folderSeparator())
    m_folder.pop_back();
  // Made with the first picture, so that a run that stops before it leaves nothing behind; refused at
  // once where it can never be made.
  if (m_services.files->folderExists(m_folder)) return;
  if (m_services.files->fileExists(m_folder))
    throw platform::ServiceError(platform::errors::fileExists, m_folder + " is a file, not a folder");
  std::string parent = platform::pathText(platform::fileSystemPath(m_folder).parent_path());
  if (parent.empty()) parent = ".";
  if (!m_services.files->folderExists(parent))
    throw platform::ServiceError(platform::errors::pathNotFound, "there is no folder " + parent);
}

void SheetPictures::beforeExchange(const std::string& path, const solidedge::Variant& document) noexcept {
  Draft& draft = m_drafts[path];
  takeSheets(document, pictureStem(path), "before", draft, true);
}

void SheetPictures::afterExchange(const std::string& path, const solidedge::Variant& document,
                                  const DraftOutcome& outcome) noexcept {
  std::set<std::string> changed;
  for (const SheetOutcome& sheet : outcome.sheets) {
    if (sheet.action == SheetOutcome::Action::Replaced || sheet.action == SheetOutcome::Action::Inserted)
      changed.insert(sheet.name);
  }
  Draft& draft = m_drafts[path];
  takeSheets(document, pictureStem(path), "after", draft, false, &changed);
}

void SheetPictures::takeTemplate(const solidedge::Variant& templateDocument) noexcept {
  Draft taken;
  takeSheets(templateDocument, "template", "sheet", taken, true);
  for (const SheetPicture& picture : taken.pictures)
    m_templates.emplace(picture.sheet, picture.before);
  m_templateProblems = std::move(taken.problems);
}

void SheetPictures::takeSheets(const solidedge::Variant& document, const std::string& prefix,
                               const std::string& stage, Draft& draft, bool before,
                               const std::set<std::string>* only) noexcept {
  std::vector<solidedge::Variant> sheets;
  try {
    sheets = draft::backgroundSheets(document).items();
  } catch (const std::exception& error) {
    draft.problems.push_back("no pictures: the background sheets cannot be read: " + problemText(error));
    return;
  }
  for (std::size_t index = 0; index < sheets.size(); ++index) {
    std::string name;
    try {
      name = draft::sheetName(sheets[index]);
      if (only && only->count(name) == 0) continue;
      const std::string file = prefix + "-" + std::to_string(index + 1) + "-" + safeName(name) + "-" + stage;
      const SheetPicture::File written = takePicture(sheets[index], file);
      if (before) {
        draft.pictures.push_back(pictureOf(name, written, {}));
      } else {
        bool found = false;
        for (SheetPicture& picture : draft.pictures) {
          if (picture.sheet != name || !picture.after.name.empty()) continue;
          picture.after = written;
          found = true;
          break;
        }
        if (!found) draft.pictures.push_back(pictureOf(name, {}, written));
      }
    } catch (const std::exception& error) {
      draft.problems.push_back("no picture of sheet " + (name.empty() ? std::to_string(index + 1) : name) +
                               " (" + stage + "): " + problemText(error));
    }
  }
}

SheetPicture::File SheetPictures::takePicture(const solidedge::Variant& sheet, const std::string& name) {
  sheet.call("CopyEMFToClipboard");
  const std::string metafile = m_services.clipboard->readPicture();
  if (metafile.empty())
    throw platform::ServiceError(platform::errors::ioError, "the clipboard holds no picture");
  const platform::MetafileFrame frame = platform::metafileFrame(metafile);
  if (!m_services.files->folderExists(m_folder)) m_services.files->createFolder(m_folder);
  const platform::BrowserPicture picture = m_services.metafiles->toBrowserPicture(metafile);
  const std::string file = name + "." + picture.extension;
  platform::writeFileAtomically(m_folder + platform::folderSeparator() + file, picture.bytes, 0644,
                                platform::ExistingMode::replace, platform::LinkHandling::replaceLink, {},
                                platform::Durability::inPlace);
  return SheetPicture::File{file, (frame.right - frame.left) / 100.0};
}

void SheetPictures::amend(DraftRecord& record, bool planned) {
  const auto found = m_drafts.find(record.path);
  Draft draft;
  if (found != m_drafts.end()) {
    draft = std::move(found->second);
    m_drafts.erase(found);
  }
  // A draft that failed keeps its file as it was: what the exchange made of it never reached the file.
  const bool failed = record.status == DraftStatus::Failed;
  for (SheetPicture& picture : draft.pictures) {
    if (failed) picture.after = picture.before;
    if (!picture.after.name.empty()) continue;
    const SheetOutcome* outcome = nullptr;
    for (const SheetOutcome& sheet : record.sheets) {
      if (sheet.name == picture.sheet) outcome = &sheet;
    }
    const bool replaced = outcome && outcome->action == SheetOutcome::Action::Replaced;
    if (planned && replaced) {
      const auto templatePicture = m_templates.find(outcome->templateSheet);
      if (templatePicture != m_templates.end()) picture.after = templatePicture->second;
    } else if (!replaced) {
      picture.after = picture.before;
    }
  }
  if (planned) {
    for (const SheetOutcome& sheet : record.sheets) {
      if (sheet.action != SheetOutcome::Action::Inserted) continue;
      const auto templatePicture = m_templates.find(sheet.templateSheet);
      if (templatePicture != m_templates.end())
        draft.pictures.push_back(pictureOf(sheet.name, {}, templatePicture->second));
    }
    if (!draft.pictures.empty())
      draft.problems.insert(draft.problems.end(), m_templateProblems.begin(), m_templateProblems.end());
  }
  record.pictures = std::move(draft.pictures);
  record.pictureProblems = std::move(draft.problems);
}
