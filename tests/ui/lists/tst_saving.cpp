/*
 * Drives the save, load and clear buttons of the main window through AppFixture and checks what
 * lands in the list folder and which message boxes the fixture recorded. Each test builds a fresh
 * fixture and seeds TLista.Zrl, VLista.Zrl or the two list boxes. It clicks one button, then
 * compares box texts and kinds, file contents and the folder listing. A lowered file size limit
 * and a file chowned to another user stage the failing saves.
 */
#include "lists/ListFile.h"
#include "lists/SongListBox.h"
#include "lists/TBetoltForm.h"
#include "support/AppFixture.h"
#include "support/WhenModal.h"
#include "widgets/PathLabel.h"
#include "widgets/SkinButton.h"
#include "widgets/StatusBar.h"

#include <QRadioButton>
#include <QTest>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Answer = MessageBoxes::Answer;
using Lines = std::vector<std::string>;
// Warnings the save shows for an empty list. kEmptySize is the size panel text for an empty
// selection.
const QString kNoFull = QStringLiteral(" A teljes listában nincsenek file-ok ! ");
const QString kNoSelection = QStringLiteral(" A válogatott listában nincsenek file-ok ! ");
const QString kEmptySize = QStringLiteral("A válogatott listában lévő file-ok mérete: 0 byte");

// A list line as the program builds them: label field, then the path.
std::string line(const std::string& label, const std::string& path) {
    // The path always begins at column 150, and every label used here is shorter. For example,
    // line("b.mp3", "/music/b.mp3") is 5 characters, 145 spaces and 12 characters, 162 in all.
    return label + std::string(150 - label.size(), ' ') + path;
}

const Lines kFull{line("Abc: Xyz", "/music/a.mp3"), line("b.mp3", "/music/b.mp3")};
const Lines kSelection{line("Only title", "/music/c.mp3")};

// Expected file content: each line ends in CRLF, the last one too. An empty list gives an empty
// string.
std::string fileOf(const Lines& lines) {
    std::string content;
    for (const std::string& l : lines)
        content += l + "\r\n";
    return content;
}

std::string read(AppFixture& f, const char* name) {
    return TempDir::read(f.listFolder.file(name));
}

// Files this process writes may grow to at most limit bytes, as on a full disk.
class FileSizeLimit {
public:
    // Lowers only the soft limit and keeps the old values for the destructor. Ignoring SIGXFSZ
    // makes a write past the limit fail with EFBIG instead of killing the test process.
    explicit FileSizeLimit(rlim_t limit) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit tight = old_;
        tight.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    // Restoring on scope exit means only the click inside the scope runs under the limit.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_{};
};

} // namespace

class SavingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void save_data();
    void save();
    void savedListsLoadBack();
    void failedSaveKeepsTheOldLists();
    void plantedTemporaryIsNotWrittenThrough();
    void clearing_data();
    void clearing();
};

void SavingTest::save_data() {
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("selection");
    QTest::addColumn<QStringList>("warnings");
    // Warnings come in a fixed order, full list before selection. The file of an empty list is not
    // written.
    QTest::newRow("both") << true << true << QStringList{};
    QTest::newRow("selection empty") << true << false << QStringList{kNoSelection};
    QTest::newRow("full list empty") << false << true << QStringList{kNoFull};
    QTest::newRow("both empty") << false << false << QStringList{kNoFull, kNoSelection};
}

void SavingTest::save() {
    QFETCH(bool, full);
    QFETCH(bool, selection);
    QFETCH(QStringList, warnings);
    AppFixture f;
    // Both files start with the same older content, so an untouched file can be told from a
    // rewritten one.
    const std::string older = fileOf({line("older", "/older.mp3")});
    f.listFolder.write("TLista.Zrl", older);
    f.listFolder.write("VLista.Zrl", older);
    f.controls().BejovoListBox->lines().replaceAll(full ? kFull : Lines{});
    f.controls().KimenoListBox->lines().replaceAll(selection ? kSelection : Lines{});

    f.controls().ListaMentBtn->click();

    QCOMPARE(f.boxes.texts(), warnings);
    for (const auto& box : f.boxes.shown())
        QCOMPARE(box.kind, MessageBoxes::Kind::Warning);
    // An empty list leaves the file saved before as it was.
    QCOMPARE(read(f, "TLista.Zrl"), full ? fileOf(kFull) : older);
    QCOMPARE(read(f, "VLista.Zrl"), selection ? fileOf(kSelection) : older);
    // Exactly the two list files remain, so a save leaves no temporary file behind, also when a
    // list is skipped.
    QCOMPARE(std::distance(fs::directory_iterator(f.listFolder.path()), fs::directory_iterator()),
             2);
}

void SavingTest::savedListsLoadBack() {
    AppFixture f;
    MainControls w = f.controls();
    w.BejovoListBox->lines().replaceAll(kFull);
    w.KimenoListBox->lines().replaceAll(kSelection);
    w.ListaMentBtn->click();
    // Saving again with one line must overwrite, not append: the load below expects only kFull[1].
    w.BejovoListBox->lines().replaceAll({kFull[1]});
    w.ListaMentBtn->click(); // the second save replaces the first
    w.BejovoListBox->lines().clear();
    w.KimenoListBox->lines().clear();

    // The handler runs on the TBetoltForm dialog that BetoltBtn opens. It checks RBMindketto and
    // clicks Rendben, and the checks below expect both boxes refilled from the files.
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TBetoltForm*>(modal);
        dialog->RBMindketto->setChecked(true);
        QTest::mouseClick(dialog->Rendben, Qt::LeftButton);
    });
    w.BetoltBtn->click();
    QVERIFY(f.boxes.shown().isEmpty());
    QCOMPARE(w.BejovoListBox->lines().lines(), Lines{kFull[1]});
    QCOMPARE(w.KimenoListBox->lines().lines(), kSelection);
}

void SavingTest::failedSaveKeepsTheOldLists() {
    AppFixture f;
    const std::string oldFull = fileOf({line("old", "/old.mp3")});
    const std::string oldSelection = fileOf({line("old selection", "/old.mp3")});
    f.listFolder.write("TLista.Zrl", oldFull);
    f.listFolder.write("VLista.Zrl", oldSelection);
    // 100 copies of a 164-byte line (150 + 12 characters + CRLF) make 16,400 bytes. The limit is
    // the old file's 160 bytes plus 10, that is 170, so writing the full list must fail partway.
    f.controls().BejovoListBox->lines().replaceAll(Lines(100, kFull[0]));
    f.controls().KimenoListBox->lines().replaceAll(kSelection);
    {
        const FileSizeLimit fullDisk(oldFull.size() + 10);
        f.controls().ListaMentBtn->click();
    }
    // The failure is one error, not a warning, and its text names TLista.Zrl's full path.
    QCOMPARE(f.boxes.shown().size(), 1);
    QCOMPARE(f.boxes.shown().first().kind, MessageBoxes::Kind::Error);
    const QString text = f.boxes.texts().first();
    QVERIFY2(text.contains(QString::fromStdString(f.listFolder.file("TLista.Zrl"))) &&
                 text.endsWith(QStringLiteral("túl nagy a fájl.")),
             qPrintable(text));
    QCOMPARE(read(f, "TLista.Zrl"), oldFull);
    QCOMPARE(read(f, "VLista.Zrl"), oldSelection); // not saved after the full list failed
    // No partly written temporary file may remain after the failure.
    QCOMPARE(std::distance(fs::directory_iterator(f.listFolder.path()), fs::directory_iterator()),
             2);
}

void SavingTest::plantedTemporaryIsNotWrittenThrough() {
    // Anyone who may write the list folder can put a file at the save's temporary name.
    if (geteuid() != 0)
        QSKIP("only root can give a file to another user");
    AppFixture f;
    const std::string old = fileOf({line("old", "/old.mp3")});
    f.listFolder.write("TLista.Zrl", old);
    // The planted file takes the save's temporary name, TLista.Zrl.new. Giving it to uid 4242
    // makes it belong to another user.
    const std::string planted = f.listFolder.write("TLista.Zrl.new", "planted");
    QCOMPARE(::chown(planted.c_str(), 4242, 4242), 0);
    f.controls().BejovoListBox->lines().replaceAll(kFull);
    f.controls().KimenoListBox->lines().replaceAll(kSelection);

    f.controls().ListaMentBtn->click();
    // The save must stop with one error naming the planted path. It leaves that file's content and
    // the old list as they were and never creates VLista.Zrl.
    QCOMPARE(f.boxes.shown().size(), 1);
    QCOMPARE(f.boxes.shown().first().kind, MessageBoxes::Kind::Error);
    QVERIFY2(f.boxes.texts().first().contains(QString::fromStdString(planted)),
             qPrintable(f.boxes.texts().first()));
    QCOMPARE(TempDir::read(planted), std::string("planted"));
    QCOMPARE(read(f, "TLista.Zrl"), old);
    QVERIFY(!fs::exists(f.listFolder.file("VLista.Zrl")));
}

void SavingTest::clearing_data() {
    QTest::addColumn<Answer>("first");
    QTest::addColumn<Answer>("second");
    QTest::newRow("Igen, Igen") << Answer::Yes << Answer::Yes;
    QTest::newRow("Nem, Igen") << Answer::No << Answer::Yes;
    QTest::newRow("Igen, Nem") << Answer::Yes << Answer::No;
    // Closing a box is checked like any answer other than Yes.
    QTest::newRow("closed, closed") << Answer::Closed << Answer::Closed;
}

void SavingTest::clearing() {
    QFETCH(Answer, first);
    QFETCH(Answer, second);
    AppFixture f;
    MainControls w = f.controls();
    f.listFolder.write("TLista.Zrl", fileOf(kFull));
    w.BejovoListBox->lines().replaceAll(kFull);
    w.KimenoListBox->lines().replaceAll(kSelection);
    // The current song and both status panels are set beforehand, so the test can see that
    // clearing leaves ElerLabel and the count panel alone.
    f.app->currentSong().setPath("/music/c.mp3");
    w.sStatusBar2->setPanelText(0, QStringLiteral("count before"));
    w.sStatusBar2->setPanelText(1, QStringLiteral("size before"));
    // Answers are used in order: the first goes to the selection question, the second to the
    // full-list question, as the text check below shows.
    f.boxes.answerNext(first);
    f.boxes.answerNext(second);

    w.ListaTorolBtn->click();

    QCOMPARE(f.boxes.texts(), QStringList({QStringLiteral(" Töröljük a válogatott listát ? "),
                                           QStringLiteral(" Töröljük a teljes listát ? ")}));
    // Only the size panel follows a cleared selection, reading 0 bytes. The full list's file on
    // disk stays the same, since clearing does not save.
    const bool selectionCleared = first == Answer::Yes;
    QCOMPARE(w.KimenoListBox->lines().lines(), selectionCleared ? Lines{} : kSelection);
    QCOMPARE(w.BejovoListBox->lines().lines(), second == Answer::Yes ? Lines{} : kFull);
    QCOMPARE(w.sStatusBar2->panelText(1),
             selectionCleared ? kEmptySize : QStringLiteral("size before"));
    QCOMPARE(w.sStatusBar2->panelText(0), QStringLiteral("count before"));
    QCOMPARE(w.ElerLabel->path(), std::string("/music/c.mp3"));
    QCOMPARE(read(f, "TLista.Zrl"), fileOf(kFull));
}

QTEST_MAIN(SavingTest)
#include "tst_saving.moc"
