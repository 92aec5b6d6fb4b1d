/*
 * Checks how clsFileString splits and cleans paths, converts between drive letters and network
 * shares, and works with files and folders. The name tests need no services and pass a default
 * Services. The drive tests put a made-up drive list behind the files service, so their results do
 * not depend on the machine. The remaining tests run on the platform's own services, with real
 * files in a temporary folder that is set up anew for each test.
 */
#include "support/clsFileString.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/Factory.h"
#include "platform/ServiceError.h"
#include "tests/common/UnusedFileSystem.h"

using sorvane_tests::native;

namespace {

// A file system with Windows drives: C local, N and M network drives. Only the drive queries answer.
class DrivesFileSystem : public sorvane_tests::UnusedFileSystem {
 public:
  std::string tempFolder() override { return "C:\\Temp"; }
  std::vector<platform::Drive> drives() override {
    // M and N point at the same share, so a search from share to letter has two candidates. P is
    // of the network type but has no share name, which forces the fallback to the plain drive.
    return {{"C", 2, ""}, {"M", 3, "\\\\srv\\daten"}, {"N", 3, "\\\\srv\\daten"}, {"P", 3, ""}};
  }
  // Reduces a path to its root: the first two characters for "N:\a.dft", the share for a path that
  // begins with one of the two known shares. Anything else, such as "\\srv\x" or a lone "N", gives
  // an empty text.
  std::string driveName(const std::string& path) override {
    if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
    if (path.rfind("\\\\srv\\daten", 0) == 0) return "\\\\srv\\daten";
    if (path.rfind("\\\\other\\x", 0) == 0) return "\\\\other\\x";
    return "";
  }
};

class FileStringFixture : public ::testing::Test {
 protected:
  TempFolder folder;
  platform::Services services = platform::createServices("SorvaneTest");
  clsFileString files{services};
};

// Sets just the files service and leaves the others at their defaults, so the conversions tested
// here have to get by with drive queries alone.
clsFileString withDrives() {
  platform::Services services;
  services.files = std::make_shared<DrivesFileSystem>();
  return clsFileString(services);
}

}  // namespace

TEST(clsFileStringNames, SplitsAtEitherSeparator) {
  const clsFileString files(platform::Services{});
  struct Case {
    const char* path;
    const char* name;
    const char* folder;
    const char* shortName;
    const char* extension;
  };
  // The last dot of the name decides, so b.tar.gz splits into b.tar and gz, while the dot in the
  // folder x.y is no extension. A leading dot counts too: .hidden has an empty short name and the
  // extension hidden. A path that ends in a separator has no name, and the folder comes back
  // without that separator, even for a drive root ("C:").
  for (const Case& c :
       {Case{"C:\\a\\b.dft", "b.dft", "C:\\a", "b", "dft"}, Case{"C:\\a/b.dft", "b.dft", "C:\\a", "b", "dft"},
        Case{"b.dft", "b.dft", "", "b", "dft"}, Case{"C:\\b.dft", "b.dft", "C:", "b", "dft"},
        Case{"C:\\x.y\\b.tar.gz", "b.tar.gz", "C:\\x.y", "b.tar", "gz"},
        Case{"C:\\x.y\\b", "b", "C:\\x.y", "b", ""},
        Case{"/home/u/.hidden", ".hidden", "/home/u", "", "hidden"},
        Case{"/home/u/", "", "/home/u", "", ""}}) {
    EXPECT_EQ(files.ermittleDateiname(c.path), c.name) << c.path;
    EXPECT_EQ(files.ermittleVerzeichnis(c.path), c.folder) << c.path;
    EXPECT_EQ(files.ermittleKurzenDateiName(c.path), c.shortName) << c.path;
    EXPECT_EQ(files.ermittleErweiterung(c.path), c.extension) << c.path;
  }
  // The separator is put in even when the folder part is empty, so a bare name gains one in front.
  // The added separator is the platform's own, while those already in the folder part stay as
  // given.
  EXPECT_EQ(files.ermittleLangerDateiNameOhneErweiterung("b.dft"), native("/b"));
  EXPECT_EQ(files.ermittleLangerDateiNameOhneErweiterung("C:\\a\\b.dft"), "C:\\a" + native("/b"));
}

TEST(clsFileStringNames, QuotesAndSpecialCharacters) {
  const clsFileString files(platform::Services{});
  EXPECT_EQ(files.entferneAnfuehrungsZeichen("\"C:\\a b.dft\""), "C:\\a b.dft");
  // The leading quote alone decides. If it is there, the first and the last character go, whatever
  // the last one is, so the c is lost here.
  EXPECT_EQ(files.entferneAnfuehrungsZeichen("\"abc"), "ab");
  // The ß takes two bytes in UTF-8 but must go as one character; cutting one byte would leave half
  // of it behind.
  EXPECT_EQ(files.entferneAnfuehrungsZeichen("\"abß"), "ab");
  // First and last character are the same one here, so the result is empty.
  EXPECT_EQ(files.entferneAnfuehrungsZeichen("\""), "");
  EXPECT_EQ(files.entferneAnfuehrungsZeichen("a\""), "a\"");

  // Each replaced character gives one underscore, not one per byte: ß becomes one, " & " three and
  // "öß" two. The colon of the drive stays.
  EXPECT_EQ(files.ersetzeSonderzeichen("C:\\Maße & Größe.dft"), "C:\\Ma_e___Gr__e.dft");
  // A colon in second place is kept as that of a drive letter; the later one is replaced.
  EXPECT_EQ(files.ersetzeSonderzeichen("a:b:c"), "a:b_c");
  // The slash is replaced although the backslash, the dot and plain letters stay. The colon is not
  // in second place here, so it goes as well.
  EXPECT_EQ(files.ersetzeSonderzeichen(" ÖÄÜöäüß,;:-#'+*~´`?=)(/&%$§\"!}][{@<>|²³^°€.\\x"),
            "___________________________________________.\\x");
}

TEST(clsFileStringNetwork, ConvertsWithDrives) {
  clsFileString files = withDrives();
  // The letter is accepted in lower case and without its colon.
  EXPECT_EQ(files.ermittleUNC("n"), "\\\\srv\\daten");
  EXPECT_EQ(files.ermittleUNC("C:\\x"), "C:");
  EXPECT_EQ(files.ermittleUNC("P"), "P:") << "an unreadable share name keeps the default";
  EXPECT_EQ(files.convertNachUNC("\\\\srv\\daten\\a.dft"), "\\\\srv\\daten\\a.dft");
  EXPECT_EQ(files.convertNachUNC("N:\\a.dft"), "\\\\srv\\daten\\a.dft");
  EXPECT_EQ(files.convertNachUNC("C:\\a.dft"), "C:\\a.dft");
  // A path with a colon but no usable drive gives an empty text instead of the path, whereas the
  // single character below throws. Callers have to expect both.
  EXPECT_EQ(files.convertNachUNC("1:\\a"), "");
  EXPECT_THROW(files.convertNachUNC("N"), platform::ServiceError);
  // This method returns the drive letter in lower case, unlike convertNachUNC, which leaves "C:"
  // as it was given.
  EXPECT_EQ(files.ermittleUNCundLangerDateiName("C:\\a.dft"), "c:\\a.dft");
  EXPECT_EQ(files.ermittleUNCundLangerDateiName("N:\\a.dft"), "\\\\srv\\daten\\a.dft");
  // The server is known but this share is not, so the path comes back unchanged.
  EXPECT_EQ(files.ermittleUNCundLangerDateiName("\\\\srv\\x"), "\\\\srv\\x");
  EXPECT_EQ(files.ermittleLaufwerkUndLangenDateiNamen("\\\\srv\\daten\\a.dft"), "n:\\a.dft")
      << "the highest mapped letter";
  EXPECT_EQ(files.ermittleLaufwerkUndLangenDateiNamen("C:\\a.dft"), "c:\\a.dft");
  EXPECT_EQ(files.ermittleLaufwerkUndLangenDateiNamen("\\\\other\\x\\a"), "\\\\other\\x\\a");
}

TEST_F(FileStringFixture, PosixPathsStayAsTheyAre) {
  // GTEST_SKIP leaves the test at once, so the expectations below run just where paths have no
  // drives.
  if (platform::pathRules().drives) GTEST_SKIP() << "drive letters and network drives exist here";
  // Text that looks like a drive or share path is an ordinary file name on such a platform and
  // must pass through untouched.
  for (const char* path : {"/home/u/a.dft", "/", "C:\\a.dft", "\\\\srv\\daten\\a"}) {
    EXPECT_EQ(files.ermittleUNCundLangerDateiName(path), path);
    EXPECT_EQ(files.ermittleLaufwerkUndLangenDateiNamen(path), path);
  }
  EXPECT_EQ(files.convertNachUNC("/home/u/a.dft"), "/home/u/a.dft");
  EXPECT_EQ(files.convertNachUNC("/"), "/");
}

TEST_F(FileStringFixture, ExistenceTests) {
  const std::string file = folder.write("a.dft", "x");
  EXPECT_TRUE(files.existiertDatei(file));
  // The two tests tell files from folders: a path that exists as the other kind gives false, as
  // does a missing one.
  EXPECT_FALSE(files.existiertDatei(folder.path()));
  EXPECT_FALSE(files.existiertDatei(""));
  EXPECT_TRUE(files.existiertVerzeichnis(folder.path()));
  EXPECT_FALSE(files.existiertVerzeichnis(file));
  EXPECT_FALSE(files.existiertVerzeichnis(folder.file("none")));
  const std::string temp = files.ermittleTempVerzeichnis();
  EXPECT_FALSE(temp.empty());
  // Callers put their own separator behind the folder, so it must not end in one.
  EXPECT_NE(temp.back(), '/');
}

TEST_F(FileStringFixture, KopiereDatei) {
  const std::string source = folder.write("src.dft", "new");
  const std::string target = folder.write("old/target.dft", "old");
  // A missing source must be noticed before the target is touched; the old content is still there
  // afterwards.
  EXPECT_EQ(files.kopiereDatei(folder.file("missing.dft"), target), -1);
  EXPECT_EQ(folder.read("old/target.dft"), "old");

  EXPECT_EQ(files.kopiereDatei(source, target), 0);
  EXPECT_EQ(folder.read("old/target.dft"), "new");

  // None of the folders x, y and z exists yet, so the copy has to create the whole chain.
  EXPECT_EQ(files.kopiereDatei(source, folder.file("x/y/z/copy.dft")), 0);
  EXPECT_EQ(folder.read("x/y/z/copy.dft"), "new");

  EXPECT_EQ(files.kopiereDatei(source, source), 0);
  EXPECT_EQ(folder.read("src.dft"), "new") << "a copy onto itself keeps the file";
}

TEST_F(FileStringFixture, RenameDeleteAndWriteTest) {
  const std::string a = folder.write("a.dft", "A");
  const std::string b = folder.write("b.dft", "B");
  // The target exists and is replaced by the rename; 0 means success.
  EXPECT_EQ(files.benenneUm(a, b), 0);
  EXPECT_EQ(folder.read("b.dft"), "A");
  EXPECT_NE(files.benenneUm(b, b), 0);
  EXPECT_EQ(folder.read("b.dft"), "A") << "a move onto itself must not delete the file";
  EXPECT_NE(files.benenneUm(folder.file("none"), folder.file("other")), 0);

  // The right to write is tested without harm: the file must still be there under its own name,
  // and nothing with the ending _test may be left over.
  EXPECT_TRUE(files.schreibRecht(b));
  EXPECT_TRUE(std::filesystem::exists(b));
  EXPECT_FALSE(std::filesystem::exists(b + "_test"));
  EXPECT_FALSE(files.schreibRecht(folder.file("none")));

  EXPECT_EQ(files.loescheDatei(b), 0);
  EXPECT_NE(files.loescheDatei(b), 0);
  folder.write("tree/sub/c.dft", "C");
  // The folder is not empty, so its contents have to go with it.
  EXPECT_EQ(files.loescheVerzeichnis(folder.file("tree")), 0);
  EXPECT_FALSE(std::filesystem::exists(folder.file("tree")));

  files.erstelleVerzeichnis(folder.file("p/q/r"));
  EXPECT_TRUE(std::filesystem::is_directory(folder.file("p/q/r")));
  files.erstelleVerzeichnis(folder.file("p/q/r"));  // exists: ignored
}

TEST_F(FileStringFixture, SizeDateAndLists) {
  const std::string small = folder.write("small.dft", "12345");
  EXPECT_EQ(files.ermittleDateigroesse(small), 5);
  EXPECT_EQ(files.ermittleDateigroesse(folder.file("none")), -1);
  const std::string sparse = folder.file("big.dft");
  // resize_file needs an existing file, so an empty one is written first.
  folder.write("big.dft", "");
  std::filesystem::resize_file(sparse, 3ULL * 1024 * 1024 * 1024);  // sparse: no disk space used
  // 3 * 1024 * 1024 * 1024 is 3221225472, more than the 2147483647 that a signed 32-bit number can
  // hold. The result is 0, which a caller cannot tell from an empty file; -1 stays reserved for a
  // missing one.
  EXPECT_EQ(files.ermittleDateigroesse(sparse), 0);
  EXPECT_THROW(files.ermittleAenderungsDatum(folder.file("none")), platform::ServiceError);
  EXPECT_GT(files.ermittleAenderungsDatum(small).time_since_epoch().count(), 0);

  TempFolder listed;
  listed.write("A.DFT", "");
  listed.write("b.par", "");
  listed.write("c.txt", "");
  listed.write("d.dft/inner", "");  // a folder named like a draft
  std::vector<std::string> se = files.liefereSEDateiListe(listed.path());
  // Folder listings come in no fixed order, so the names are sorted before they are compared.
  std::sort(se.begin(), se.end());
  EXPECT_EQ(se, (std::vector<std::string>{"A.DFT", "b.par"}));
  // Without patterns the three files are listed, but the folder d.dft is not.
  EXPECT_EQ(files.liefereDateiListe(listed.path(), std::nullopt).size(), 3U);
  // A.DFT fits both patterns, the second one because case is ignored, and must still appear once.
  EXPECT_EQ(files.liefereDateiListe(listed.path(), std::vector<std::string>{"*.DFT", "a*"}),
            std::vector<std::string>{"A.DFT"})
      << "appended once, at its first pattern";
  EXPECT_EQ(files.liefereVerzeichnisListe(listed.path(), std::vector<std::string>{"*.dft"}),
            std::vector<std::string>{"d.dft"});
  EXPECT_THROW(files.liefereDateiListe(folder.file("none"), std::nullopt), platform::ServiceError);
}
