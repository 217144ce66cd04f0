/*
 * Tests where the song lists are read from and saved to. setListFolders puts the list folder in a
 * subfolder of the XDG data folder, or of ~/.local/share when XDG_DATA_HOME is unset, and keeps
 * the program's own folder as the old one. The tests drive the real main window through AppFixture
 * and point HOME or XDG_DATA_HOME at a TempDir. They then check the file contents on disk and the
 * message boxes the fixture records.
 */
#include "app/ListFolders.h"
#include "lists/SongListBox.h"
#include "lists/TBetoltForm.h"
#include "support/AppFixture.h"
#include "support/WhenModal.h"
#include "widgets/SkinButton.h"

#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// Each line, the last one too, ends with CRLF, the form the list files are expected to take on
// disk.
std::string fileOf(const Lines& lines) {
    std::string content;
    for (const std::string& line : lines)
        content += line + "\r\n";
    return content;
}

// Every file of a folder with its content.
std::map<std::string, std::string> filesIn(const std::string& folder) {
    // Keyed by file name, so two snapshots of a folder compare equal only if no file was added,
    // removed or changed.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename()] = TempDir::read(entry.path());
    return files;
}

void loadBothLists(AppFixture& f) {
    // The handler is set before the click because the click does not return until the modal dialog
    // closes. It checks RBMindketto and confirms with Rendben, after which both list boxes are
    // filled.
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TBetoltForm*>(modal);
        dialog->RBMindketto->setChecked(true);
        QTest::mouseClick(dialog->Rendben, Qt::LeftButton);
    });
    f.controls().BetoltBtn->click();
}

void setDataHome(const std::string& folder) {
    // qputenv changes this process's environment, which setListFolders reads; the value carries
    // into later tests unless reset.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(folder));
}

} // namespace

class ListFoldersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listsLiveInTheDataFolder_data();
    void listsLiveInTheDataFolder();
    void readOnlyProgramFolder();
    void saveErrorNamesTheFile();
};

void ListFoldersTest::listsLiveInTheDataFolder_data() {
    QTest::addColumn<bool>("xdgSet");
    QTest::newRow("XDG_DATA_HOME") << true;
    QTest::newRow("default") << false;
}

void ListFoldersTest::listsLiveInTheDataFolder() {
    QFETCH(bool, xdgSet);
    const TempDir home;
    qputenv("HOME", QByteArray::fromStdString(home.path()));
    if (xdgSet)
        setDataHome(home.file("data"));
    else
        qunsetenv("XDG_DATA_HOME");
    // The program folder need not exist; only the resulting paths are compared, each ending in a
    // slash.
    Platform platform;
    setListFolders(platform, QStringLiteral("/opt/zenerosta/bin"));
    QCOMPARE(platform.listFolder,
             home.file(xdgSet ? "data/zenerosta/" : ".local/share/zenerosta/"));
    QCOMPARE(platform.oldListFolder, std::string("/opt/zenerosta/bin/"));
}

void ListFoldersTest::readOnlyProgramFolder() {
    // Installed as a package would put it; the lists an earlier version saved beside it are read
    // until the first save, which goes to the data folder and leaves the program folder alone.
    const TempDir home;
    setDataHome(home.file("data"));
    const std::string data = home.file("data/zenerosta");
    const TempDir program;
    program.write("zenerosta", "the program");
    const Lines oldFull{"old full 1", "old full 2"};
    const Lines oldSelection{"old selection"};
    program.write("TLista.Zrl", fileOf(oldFull));
    program.write("VLista.Zrl", fileOf(oldSelection));
    // Only owner read and execute are left, so any attempt to write into the program folder fails.
    fs::permissions(program.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const auto programFiles = filesIn(program.path());
    // The fixture lets the test set the folders before the main window is made.
    AppFixture f([&](Platform& platform) {
        setListFolders(platform, QString::fromStdString(program.path()));
    });
    MainControls w = f.controls();

    loadBothLists(f);
    QCOMPARE(w.BejovoListBox->lines().lines(), oldFull);
    QCOMPARE(w.KimenoListBox->lines().lines(), oldSelection);
    // Loading reads from the old folder while the data folder is absent, and does not create it.
    QVERIFY(!fs::exists(data)); // made only when first needed

    w.BejovoListBox->lines().add("new full");
    w.KimenoListBox->lines().clear();
    w.KimenoListBox->lines().add("new selection");
    w.ListaMentBtn->click();
    // The save goes to the data folder and creates it; the full list keeps the two old lines
    // loaded from the program folder ahead of the new one.
    QCOMPARE(TempDir::read(data + "/TLista.Zrl"), fileOf({"old full 1", "old full 2", "new full"}));
    QCOMPARE(TempDir::read(data + "/VLista.Zrl"), fileOf({"new selection"}));

    w.BejovoListBox->lines().clear();
    w.KimenoListBox->lines().clear();
    // Once the data folder holds the lists, loading reads them from there rather than the older
    // copies.
    loadBothLists(f);
    QCOMPARE(w.BejovoListBox->lines().lines(), (Lines{"old full 1", "old full 2", "new full"}));
    QCOMPARE(w.KimenoListBox->lines().lines(), Lines{"new selection"});
    // No message box was needed along the way, and the program folder is exactly as it was before.
    QVERIFY(f.boxes.shown().isEmpty());
    QCOMPARE(filesIn(program.path()), programFiles);
}

void ListFoldersTest::saveErrorNamesTheFile() {
    // The data folder cannot be made where a file stands.
    const TempDir home;
    // XDG_DATA_HOME names a regular file, so the list folder below it cannot be made.
    setDataHome(home.write("data", "a file"));
    AppFixture f([](Platform& platform) { setListFolders(platform, QStringLiteral("/nowhere")); });
    f.controls().BejovoListBox->lines().add("line");
    f.controls().KimenoListBox->lines().add("line");
    f.controls().ListaMentBtn->click();
    // Both list boxes have a line, yet exactly one error box appears, naming the full path of
    // TLista.Zrl and containing the phrase checked below.
    QCOMPARE(f.boxes.shown().size(), 1);
    QCOMPARE(f.boxes.shown().first().kind, MessageBoxes::Kind::Error);
    const QString text = f.boxes.texts().first();
    QVERIFY2(text.contains(QString::fromStdString(home.file("data/zenerosta/TLista.Zrl"))) &&
                 text.contains(QStringLiteral("nem mappa")),
             qPrintable(text));
}

QTEST_MAIN(ListFoldersTest)
#include "tst_listfolders.moc"
