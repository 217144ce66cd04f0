/*
 * Runs the main window's load button end to end inside an AppFixture. The what-to-load dialog,
 * TBetoltForm, is answered through whenModal, and a folder choice comes from the fixture's
 * loadPicker. Songs are made in temporary folders by AudioFiles, and list files are written to the
 * fixture's listFolder. After a load, the tests read the full list box (BejovoListBox), the
 * selection box (KimenoListBox), the status-bar panels, the message boxes the fixture recorded and
 * the please-wait window. Event filters watch that window: WindowEvents records when it shows,
 * paints and hides, OnNextShow acts at its next show, and PaintsWhile counts another widget's
 * paints while it is up.
 */
#include "lists/FolderTree.h"
#include "lists/GroupedNumber.h"
#include "lists/ListLine.h"
#include "lists/SongListBox.h"
#include "lists/TBetoltForm.h"
#include "lists/TForm3.h"
#include "lists/TVarakozikForm.h"
#include "support/AppFixture.h"
#include "support/AudioFiles.h"
#include "support/WhenModal.h"
#include "tags/TID3v1.h"
#include "widgets/PathLabel.h"
#include "widgets/SkinButton.h"
#include "widgets/StatusBar.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;
// Expected starts of the two status-bar panels after a selection list loads; the file count or the
// byte size follows each of them.
const QString kCount = QStringLiteral("A válogatott listában lévő file-ok száma: ");
const QString kSize = QStringLiteral("A válogatott listában lévő file-ok mérete: ");
// The warning texts expected when a list file does not exist.
const QString kNoTLista = QStringLiteral(" A TLista.Zrl file nem található ! ");
const QString kNoVLista = QStringLiteral(" A VLista.Zrl file nem található ! ");

std::string lineOf(const std::string& path) {
    // The expected list line for a path, made with a freshly constructed tag.
    TID3v1 tag;
    return MakeListLine(path, tag);
}

std::string label(const std::string& line) {
    return LineLabel(line);
}

// The user's part of a load: the choice in the what-to-load dialog, then Rendben.
void chooseInDialog(const char* choice) {
    // The handler is set up before the click that opens the dialog. It checks the radio button
    // whose object name is choice, such as "RBWav", and then clicks Rendben.
    whenModal([choice](QWidget* modal) {
        auto* dialog = qobject_cast<TBetoltForm*>(modal);
        QVERIFY(dialog);
        dialog->findChild<QRadioButton*>(QLatin1String(choice))->setChecked(true);
        QTest::mouseClick(dialog->Rendben, Qt::LeftButton);
    });
}

void load(AppFixture& f, const char* choice) {
    chooseInDialog(choice);
    f.controls().BetoltBtn->click();
}

void loadFolder(AppFixture& f, const char* choice, const std::string& folder) {
    // The first member, false, is the accepting answer; escInPickerLoadsNothing puts true there to
    // cancel.
    f.loadPicker.choice = {false, folder};
    load(f, choice);
}

std::string listFile(AppFixture& f, const char* name, const Lines& lines) {
    // Every line ends in CR LF, the last one included. The returned string is the file's path,
    // which some tests look for in a message.
    std::string content;
    for (const std::string& line : lines)
        content += line + "\r\n";
    return f.listFolder.write(name, content);
}

// Records when the please-wait window is shown, painted and hidden.
class WindowEvents : public QObject {
public:
    explicit WindowEvents(QWidget* window) { window->installEventFilter(this); }
    // Event types in order, with runs of the same type merged, so many paints in a row leave one
    // Paint entry.
    QList<QEvent::Type> seen;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::Paint || type == QEvent::Hide)
            if (seen.isEmpty() || seen.back() != type)
                seen.append(type);
        // Returning false lets the window handle every event as usual.
        return false;
    }
};

// Runs action when the window is next shown, from inside its show(): what action posts is
// handled before anything the load sends back.
class OnNextShow : public QObject {
public:
    OnNextShow(QWidget* window, std::function<void()> action) : action_(std::move(action)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            // The filter is removed before the action runs, so the action runs only once even if
            // the window is shown again.
            watched->removeEventFilter(this);
            action_();
        }
        return false;
    }

private:
    std::function<void()> action_;
};

// Counts the paints of a widget while another window is visible.
class PaintsWhile : public QObject {
public:
    PaintsWhile(QWidget* painted, const QWidget* visible) : visible_(visible) {
        painted->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Only paints that arrive while visible_ is shown are counted.
        if (event->type() == QEvent::Paint && visible_->isVisible())
            ++paints;
        return false;
    }

private:
    const QWidget* visible_;
};

// A big library: 200 folders of 100 songs each, empty files with song names.
constexpr int kLargeTree = 20000;
// Index i goes to folder i / 100 and file i % 100; for example, i = 12345 makes "Artist
// 123/45.mp3". This gives 200 folders of 100 files each.
void makeLargeTree(const TempDir& dir) {
    for (int i = 0; i < kLargeTree; ++i)
        dir.write("Artist " + std::to_string(i / 100) + "/" + std::to_string(i % 100) + ".mp3", "");
}

QString progressText(const AppFixture& f) {
    // Reads the label named ProgressLabel on the please-wait window.
    return f.app->forms()
        .VarakozikForm->findChild<QLabel*>(QStringLiteral("ProgressLabel"))
        ->text();
}

} // namespace

class LoadingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roadFromFolderToFullList();
    void realPickerWithEnter();
    void wavLoadAndSecondLoadAppends();
    void sortedFullListTakesTheLoadInOrder();
    void folderWithoutSongs_data();
    void folderWithoutSongs();
    void escInPickerLoadsNothing();
    void largeLoadShowsProgressAndTheWindowPaints();
    void cancellingTheLoad_data();
    void cancellingTheLoad();
    void namesWithLineBreaksAreCounted();
    void semmitLoadsNothing();
    void listFileLoads_data();
    void listFileLoads();
    void emptyListFile();
    void unreadableListFileStopsTheLoad();
    void hostileListFile_data();
    void hostileListFile();
    void overlongLinesAreLeftOut();
    void loadDialog();
    void loadDialogKeys();
};

void LoadingTest::roadFromFolderToFullList() {
    AppFixture f;
    MainControls w = f.controls();
    TempDir dir;
    // b.Mp3 has both tag fields, a.mp3 only the second and c.MP3 none, with the extension's case
    // varying. cover.jpg is not a song and .cache is a hidden folder, so neither is expected in
    // the list.
    const std::string own = AudioFiles::mp3(dir, "album/b.Mp3", "Abc", "Xyz");
    const std::string sub = AudioFiles::mp3(dir, "album/cd1/a.mp3", "", "Only title");
    const std::string untagged = AudioFiles::mp3(dir, "album/cd1/deeper/c.MP3");
    dir.write("album/cover.jpg", "not a song");
    AudioFiles::mp3(dir, "album/.cache/hidden.mp3", "Not", "Wanted");
    WindowEvents wait(f.app->forms().VarakozikForm.get());

    // Checks that the Mp3 choice is already selected, then accepts it with Rendben.
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TBetoltForm*>(modal);
        QVERIFY(dialog && dialog->RBMp3->isChecked());
        QTest::mouseClick(dialog->Rendben, Qt::LeftButton);
    });
    f.loadPicker.choice = {false, dir.file("album")};
    w.BetoltBtn->click();

    // The picker is asked exactly once.
    QCOMPARE(f.loadPicker.picks, 1);
    QVERIFY(!w.form.dialogCancelled());
    // The file in album itself comes first, then the one in cd1, then the one in cd1/deeper.
    QCOMPARE(w.BejovoListBox->lines().lines(), Lines({lineOf(own), lineOf(sub), lineOf(untagged)}));
    // Labels: both fields joined as "Abc: Xyz", the second field alone when the first is empty,
    // and the file name when there are no tags.
    QCOMPARE(label(w.BejovoListBox->lines().line(0)), std::string("Abc: Xyz"));
    QCOMPARE(label(w.BejovoListBox->lines().line(1)), std::string("Only title"));
    QCOMPARE(label(w.BejovoListBox->lines().line(2)), std::string("c.MP3"));
    QCOMPARE(w.BejovoListBox->itemIndex(), 0);
    QVERIFY(w.ElerLabel->path().empty());
    QVERIFY(f.boxes.shown().isEmpty());
    // The please-wait window showed, painted and hid, in that order.
    QCOMPARE(wait.seen, QList<QEvent::Type>({QEvent::Show, QEvent::Paint, QEvent::Hide}));
}

void LoadingTest::realPickerWithEnter() {
    // The fixture runs with the real folder picker, TForm3, in place of the scripted loadPicker.
    AppFixture f([](Platform& platform) { platform.loadPicker = nullptr; });
    TempDir dir;
    const std::string song = AudioFiles::mp3(dir, "picked/song.mp3");
    AudioFiles::mp3(dir, "other/song.mp3");
    TForm3* picker = f.app->forms().Form3.get();
    whenModal([&](QWidget* modal) {
        QTest::mouseClick(qobject_cast<TBetoltForm*>(modal)->Rendben, Qt::LeftButton);
        // Set inside the first handler so that it answers the next modal window, which must be the
        // picker.
        whenModal([&](QWidget* next) {
            QCOMPARE(next, picker);
            picker->Konyvtar->selectPath(dir.file("picked"));
            // Only the song in picked is loaded, not the one in other.
            QTest::keyClick(picker->Konyvtar, Qt::Key_Return);
        });
    });
    f.controls().BetoltBtn->click();
    QCOMPARE(f.controls().BejovoListBox->lines().lines(), Lines{lineOf(song)});
}

void LoadingTest::wavLoadAndSecondLoadAppends() {
    AppFixture f;
    TempDir dir;
    const std::string wav = AudioFiles::wav(dir, "a.WAV");
    AudioFiles::mp3(dir, "b.mp3");
    loadFolder(f, "RBWav", dir.path());
    loadFolder(f, "RBWav", dir.path());
    // The Wav choice ignores b.mp3, and the second load adds to the first instead of replacing it.
    QCOMPARE(f.controls().BejovoListBox->lines().lines(), Lines({lineOf(wav), lineOf(wav)}));

    // The dialog shows the last choice again.
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TBetoltForm*>(modal);
        QVERIFY(dialog->RBWav->isChecked());
        // Semmit ends this round; semmitLoadsNothing shows that it asks for no folder.
        dialog->RBSemmi->setChecked(true);
        QTest::mouseClick(dialog->Rendben, Qt::LeftButton);
    });
    f.controls().BetoltBtn->click();
}

void LoadingTest::sortedFullListTakesTheLoadInOrder() {
    AppFixture f;
    TempDir dir;
    const std::string z = AudioFiles::mp3(dir, "1.mp3", "Zorro", "z");
    const std::string a = AudioFiles::mp3(dir, "2.mp3", "anna", "a");
    const std::string m = AudioFiles::mp3(dir, "3.mp3", "mia", "m");
    f.controls().BejovoListBox->lines().replaceAll({lineOf(m)});
    // Clicking TSort turns sorting on before the load, while the list already holds m's line.
    QTest::mouseClick(f.controls().TSort, Qt::LeftButton);
    loadFolder(f, "RBMp3", dir.path());
    // The three new lines are merged into the sorted list as a, m, m, z, though files 1, 2 and 3
    // hold z, a and m; the small a of "anna" sorts before the capital Z of "Zorro".
    QCOMPARE(f.controls().BejovoListBox->lines().lines(),
             Lines({lineOf(a), lineOf(m), lineOf(m), lineOf(z)}));
}

void LoadingTest::folderWithoutSongs_data() {
    QTest::addColumn<QByteArray>("choice");
    QTest::addColumn<bool>("noFolder");
    QTest::addColumn<bool>("listHadLines");
    QTest::addColumn<QString>("message");
    // Rows: the Mp3 and Wav warnings for a folder with no songs, an empty folder path, which also
    // gives the Mp3 warning, and a list that already had lines, which gets no message at all.
    const QString noMp3 = QStringLiteral(" Nincsenek *.Mp3 file-ok ! ");
    QTest::newRow("mp3, empty list") << QByteArray("RBMp3") << false << false << noMp3;
    QTest::newRow("wav, empty list")
        << QByteArray("RBWav") << false << false << QStringLiteral(" Nincsenek *.Wav file-ok ! ");
    QTest::newRow("no folder selected") << QByteArray("RBMp3") << true << false << noMp3;
    QTest::newRow("list had lines") << QByteArray("RBMp3") << false << true << QString();
}

void LoadingTest::folderWithoutSongs() {
    QFETCH(QByteArray, choice);
    QFETCH(bool, noFolder);
    QFETCH(bool, listHadLines);
    QFETCH(QString, message);
    AppFixture f;
    TempDir dir;
    dir.write("readme.txt", "no songs here");
    // The folder holds only a text file and an empty subfolder, so no song is found at any depth.
    fs::create_directory(dir.file("empty"));
    // With listHadLines, the list starts with one line made from readme.txt's path.
    const Lines before = listHadLines ? Lines{lineOf(dir.file("readme.txt"))} : Lines{};
    f.controls().BejovoListBox->lines().replaceAll(before);
    loadFolder(f, choice.constData(), noFolder ? std::string() : dir.path());

    QCOMPARE(f.boxes.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(f.boxes.shown().first().kind, MessageBoxes::Kind::Warning);
    // In every row the list is left as it was, and the please-wait window is not left visible.
    QCOMPARE(f.controls().BejovoListBox->lines().lines(), before);
    QVERIFY(!f.app->forms().VarakozikForm->isVisible());
}

void LoadingTest::escInPickerLoadsNothing() {
    AppFixture f;
    TempDir dir;
    AudioFiles::mp3(dir, "song.mp3");
    // The first member, true, is the picker's cancelling answer.
    f.loadPicker.choice = {true, dir.path()};
    load(f, "RBMp3");
    // The load reports the dialog as cancelled, loads nothing and shows no message.
    QVERIFY(f.form().dialogCancelled());
    QCOMPARE(f.controls().BejovoListBox->count(), 0);
    QVERIFY(f.boxes.shown().isEmpty());
}

void LoadingTest::largeLoadShowsProgressAndTheWindowPaints() {
    AppFixture f;
    TempDir dir;
    makeLargeTree(dir);
    QWidget* wait = f.app->forms().VarakozikForm.get();
    SongListBox* selection = f.controls().KimenoListBox;
    // The main form is shown and exposed so that its list box really paints.
    f.form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form()));
    PaintsWhile paints(selection->viewport(), wait);
    // When the please-wait window shows, the selection box asks for a repaint, so a paint is due
    // while the load runs. A count above zero shows that paints were handled during the load.
    OnNextShow repaint(wait, [selection] { selection->viewport()->update(); });
    loadFolder(f, "RBMp3", dir.path());

    QCOMPARE(f.controls().BejovoListBox->count(), kLargeTree);
    // The progress label ends by reporting all 20000 files found and all 20000 read.
    QCOMPARE(progressText(f), QStringLiteral("Talált file-ok: 20000, beolvasva: 20000"));
    QVERIFY(paints.paints > 0);
    QVERIFY(!wait->isVisible());
}

void LoadingTest::cancellingTheLoad_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Esc") << true;
    QTest::newRow("closed by the window system") << false;
}

void LoadingTest::cancellingTheLoad() {
    QFETCH(bool, escape);
    AppFixture f;
    MainControls w = f.controls();
    TempDir dir;
    makeLargeTree(dir);
    const Lines before{"old line 1", "old line 2"};
    w.BejovoListBox->lines().replaceAll(before);
    w.BejovoListBox->setItemIndex(1);
    w.sStatusBar2->setPanelText(0, QStringLiteral("count before"));
    w.sStatusBar2->setPanelText(1, QStringLiteral("size before"));
    QWidget* wait = f.app->forms().VarakozikForm.get();
    // Esc arrives as a posted key press and the window-system close as a queued close(). Both are
    // sent from inside the window's show, so they are handled before anything the load sends back.
    OnNextShow cancel(wait, [wait, escape] {
        if (escape)
            QCoreApplication::postEvent(
                wait, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        else
            QMetaObject::invokeMethod(wait, &QWidget::close, Qt::QueuedConnection);
    });
    loadFolder(f, "RBMp3", dir.path());

    // A cancelled load leaves the list, its current index 1 and both status panels exactly as they
    // were, and shows no message.
    QCOMPARE(w.BejovoListBox->lines().lines(), before);
    QCOMPARE(w.BejovoListBox->itemIndex(), 1);
    QCOMPARE(w.sStatusBar2->panelText(0), QStringLiteral("count before"));
    QCOMPARE(w.sStatusBar2->panelText(1), QStringLiteral("size before"));
    QVERIFY(f.boxes.shown().isEmpty());
    QVERIFY(!wait->isVisible());

    // The next load runs in full.
    loadFolder(f, "RBMp3", dir.path());
    // The two old lines stay, and the 20000 new ones are added after them.
    QCOMPARE(w.BejovoListBox->count(), kLargeTree + 2);
}

// A list file holds a path per text line, so such names cannot be listed; the user is told.
void LoadingTest::namesWithLineBreaksAreCounted() {
    AppFixture f;
    TempDir dir;
    const std::string song = AudioFiles::mp3(dir, "ok.mp3");
    // The names holding LF and CR are left out, and only ok.mp3 is loaded.
    AudioFiles::mp3(dir, "line\nbreak.mp3");
    AudioFiles::mp3(dir, "carriage\rreturn.mp3");
    loadFolder(f, "RBMp3", dir.path());
    QCOMPARE(f.controls().BejovoListBox->lines().lines(), Lines{lineOf(song)});
    // One information box gives the number of skipped files, 2.
    QCOMPARE(f.boxes.texts(),
             QStringList{QStringLiteral(" 2 file kimaradt, mert a nevében sortörés van. ")});
    QCOMPARE(f.boxes.shown().first().kind, MessageBoxes::Kind::Information);
}

void LoadingTest::semmitLoadsNothing() {
    AppFixture f;
    // Both list files exist, but Semmit must read neither and must not open the picker.
    listFile(f, "TLista.Zrl", {"line"});
    listFile(f, "VLista.Zrl", {"line"});
    load(f, "RBSemmi");
    QCOMPARE(f.loadPicker.picks, 0);
    QCOMPARE(f.controls().BejovoListBox->count() + f.controls().KimenoListBox->count(), 0);
    QVERIFY(f.boxes.shown().isEmpty());
}

void LoadingTest::listFileLoads_data() {
    QTest::addColumn<QByteArray>("choice");
    QTest::addColumn<bool>("tLista");
    QTest::addColumn<bool>("vLista");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("fullLoaded");
    QTest::addColumn<bool>("selectionLoaded");
    // Each row gives which list files exist, the warnings expected, and whether the full list
    // (TLista.Zrl) and the selection (VLista.Zrl) load. A missing file leaves its own list
    // unchanged but not the other: Mindketto with only VLista still loads the selection.
    QTest::newRow("Teljes") << QByteArray("RBTeljes") << true << true << QStringList{} << true
                            << false;
    QTest::newRow("Teljes, no file")
        << QByteArray("RBTeljes") << false << true << QStringList{kNoTLista} << false << false;
    QTest::newRow("Valogatott") << QByteArray("RBValogatott") << true << true << QStringList{}
                                << false << true;
    QTest::newRow("Valogatott, no file")
        << QByteArray("RBValogatott") << true << false << QStringList{kNoVLista} << false << false;
    QTest::newRow("Mindketto") << QByteArray("RBMindketto") << true << true << QStringList{} << true
                               << true;
    QTest::newRow("Mindketto, only VLista")
        << QByteArray("RBMindketto") << false << true << QStringList{kNoTLista} << false << true;
    QTest::newRow("Mindketto, neither") << QByteArray("RBMindketto") << false << false
                                        << QStringList{kNoTLista, kNoVLista} << false << false;
}

void LoadingTest::listFileLoads() {
    QFETCH(QByteArray, choice);
    QFETCH(bool, tLista);
    QFETCH(bool, vLista);
    QFETCH(QStringList, messages);
    QFETCH(bool, fullLoaded);
    QFETCH(bool, selectionLoaded);
    AppFixture f;
    MainControls w = f.controls();
    TempDir dir;
    const std::string a = AudioFiles::mp3(dir, "a.mp3", "A", "a");
    const std::string b = AudioFiles::mp3(dir, "b.mp3", "B", "b");
    const Lines fullBefore{"old full 1", "old full 2"};
    const Lines selectionBefore{"old selection"};
    // The full list file also holds a line that MakeListLine did not make, and it is expected to
    // load as it stands.
    const Lines fullFile{lineOf(a), lineOf(b), "hand-edited"};
    const Lines selectionFile{lineOf(b), lineOf(a)};
    if (tLista)
        listFile(f, "TLista.Zrl", fullFile);
    if (vLista)
        listFile(f, "VLista.Zrl", selectionFile);
    w.BejovoListBox->lines().replaceAll(fullBefore);
    w.KimenoListBox->lines().replaceAll(selectionBefore);
    // The current song's path is set so that the last check can see that no load changes what
    // ElerLabel shows.
    f.app->currentSong().setPath("/current/song.mp3");
    w.sStatusBar2->setPanelText(0, QStringLiteral("before"));
    w.sStatusBar2->setPanelText(1, QStringLiteral("before"));

    load(f, choice.constData());

    QCOMPARE(f.boxes.texts(), messages);
    // Every message box raised in these rows is a warning.
    for (const auto& box : f.boxes.shown())
        QCOMPARE(box.kind, MessageBoxes::Kind::Warning);
    QCOMPARE(w.BejovoListBox->lines().lines(), fullLoaded ? fullFile : fullBefore);
    // A loaded list has item 0 current, while a list left untouched is expected at -1.
    QCOMPARE(w.BejovoListBox->itemIndex(), fullLoaded ? 0 : -1);
    QCOMPARE(w.KimenoListBox->lines().lines(), selectionLoaded ? selectionFile : selectionBefore);
    QCOMPARE(w.KimenoListBox->itemIndex(), selectionLoaded ? 0 : -1);
    if (selectionLoaded) {
        // The status panels change only when the selection loads. They show the count, 2, and the
        // summed size of a.mp3 and b.mp3 through GroupedNumber, followed by " byte".
        QCOMPARE(w.sStatusBar2->panelText(0), kCount + QStringLiteral("2"));
        const auto total = fs::file_size(a) + fs::file_size(b);
        QCOMPARE(w.sStatusBar2->panelText(1),
                 kSize + QString::fromStdString(GroupedNumber(static_cast<std::int64_t>(total))) +
                     QStringLiteral(" byte"));
    } else {
        QCOMPARE(w.sStatusBar2->panelText(0), QStringLiteral("before"));
        QCOMPARE(w.sStatusBar2->panelText(1), QStringLiteral("before"));
    }
    QCOMPARE(w.ElerLabel->path(), std::string("/current/song.mp3"));
}

void LoadingTest::emptyListFile() {
    AppFixture f;
    // An existing but empty TLista.Zrl empties the full list, leaves no current item and shows no
    // message.
    f.listFolder.write("TLista.Zrl", "");
    f.controls().BejovoListBox->lines().replaceAll({"old"});
    f.controls().BejovoListBox->setItemIndex(0);
    load(f, "RBTeljes");
    QCOMPARE(f.controls().BejovoListBox->count(), 0);
    QCOMPARE(f.controls().BejovoListBox->itemIndex(), -1);
    QVERIFY(f.boxes.shown().isEmpty());
}

void LoadingTest::unreadableListFileStopsTheLoad() {
    // A folder opens like a file but cannot be read.
    AppFixture f;
    // TLista.Zrl is made a directory, while VLista.Zrl is a readable list.
    fs::create_directory(f.listFolder.file("TLista.Zrl"));
    listFile(f, "VLista.Zrl", {"selection line"});
    load(f, "RBMindketto");
    // One error box appears, with text ending in a full stop. The selection stays empty although
    // VLista.Zrl could be read, so the error ends the whole load.
    QCOMPARE(f.boxes.shown().size(), 1);
    QCOMPARE(f.boxes.shown().first().kind, MessageBoxes::Kind::Error);
    QVERIFY(f.boxes.texts().first().endsWith(QLatin1Char('.')));
    QCOMPARE(f.controls().KimenoListBox->count(), 0);
}

void LoadingTest::hostileListFile_data() {
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO") << QByteArray("fifo") << QStringLiteral("nem közönséges fájl");
    QTest::newRow("link to /dev/zero")
        << QByteArray("zero") << QStringLiteral("nem közönséges fájl");
    QTest::newRow("larger than 1 GiB") << QByteArray("huge") << QStringLiteral("nagyobb 1 GiB-nál");
}

void LoadingTest::hostileListFile() {
    // Such a file once hung the window or ate the memory; now it is named in an error and the
    // window goes on answering: the next load works.
    QFETCH(QByteArray, kind);
    QFETCH(QString, reason);
    AppFixture f;
    MainControls w = f.controls();
    const std::string path = f.listFolder.file("TLista.Zrl");
    // fifo makes a named pipe with mode 0600, and zero makes a symbolic link to /dev/zero. huge
    // makes a file of 2^30 + 1 = 1073741825 bytes with truncate, one byte over 1 GiB, without
    // writing its contents.
    if (kind == "fifo")
        QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
    if (kind == "zero")
        QCOMPARE(::symlink("/dev/zero", path.c_str()), 0);
    if (kind == "huge") {
        f.listFolder.write("TLista.Zrl", "");
        QCOMPARE(::truncate(path.c_str(), (std::int64_t(1) << 30) + 1), 0);
    }
    w.BejovoListBox->lines().replaceAll({"kept"});

    load(f, "RBTeljes");
    QCOMPARE(f.boxes.shown().size(), 1);
    QCOMPARE(f.boxes.shown().first().kind, MessageBoxes::Kind::Error);
    const QString text = f.boxes.texts().first();
    // The error must name both the file's path and the reason given in the row.
    QVERIFY2(text.contains(QString::fromStdString(path)) && text.contains(reason),
             qPrintable(text));
    QCOMPARE(w.BejovoListBox->lines().lines(), Lines{"kept"});

    // After the odd file is removed and a normal one is written, the same load fills the list.
    fs::remove(path);
    listFile(f, "TLista.Zrl", {"loaded"});
    load(f, "RBTeljes");
    QCOMPARE(w.BejovoListBox->lines().lines(), Lines{"loaded"});
}

void LoadingTest::overlongLinesAreLeftOut() {
    // A 200 MB line once crashed the list box's text layout.
    AppFixture f;
    MainControls w = f.controls();
    // The middle line is 200 << 20 = 209715200 bytes of 'x'.
    const std::string path =
        listFile(f, "TLista.Zrl", {"first", std::string(200 << 20, 'x'), "last"});
    load(f, "RBTeljes");
    // Only the overlong line is dropped, and its neighbours load in order.
    QCOMPARE(w.BejovoListBox->lines().lines(), (Lines{"first", "last"}));
    QCOMPARE(f.boxes.shown().size(), 1);
    QCOMPARE(f.boxes.shown().first().kind, MessageBoxes::Kind::Warning);
    const QString text = f.boxes.texts().first();
    // One warning appears, naming the list file and containing " 2. sora" for the dropped second
    // line.
    QVERIFY2(text.contains(QString::fromStdString(path)) &&
                 text.contains(QStringLiteral(" 2. sora")),
             qPrintable(text));
    // The list box must still draw into a non-null image after the load.
    QVERIFY(!w.BejovoListBox->grab().isNull());
}

void LoadingTest::loadDialog() {
    AppFixture f;
    TBetoltForm* dialog = f.app->forms().BetoltForm.get();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Mit töltsünk be ?"));
    // The dialog has a fixed size, and its window flags carry no close button.
    QCOMPARE(dialog->size(), QSize(307, 153));
    QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
    const struct {
        QWidget* control;
        QString text;
        QRect geometry;
    } controls[] = {
        {dialog->RBMp3, QStringLiteral("Mp&3-as file-ok"), {24, 16, 136, 22}},
        {dialog->RBWav, QStringLiteral("W&av file-ok"), {24, 48, 116, 22}},
        {dialog->RBSemmi, QStringLiteral("&Semmit"), {24, 80, 86, 22}},
        {dialog->RBTeljes, QStringLiteral("&Teljes lista"), {152, 16, 115, 22}},
        {dialog->RBValogatott, QStringLiteral("&Válogatott lista"), {152, 48, 142, 22}},
        {dialog->RBMindketto, QStringLiteral("&Mindkét lista"), {152, 80, 125, 22}},
        {dialog->Rendben, QStringLiteral("&Rendben"), {8, 120, 289, 25}},
    };
    // Checks each button's text, with & before its shortcut letter, and its exact geometry within
    // the dialog.
    for (const auto& c : controls) {
        QCOMPARE(qobject_cast<QAbstractButton*>(c.control)->text(), c.text);
        QCOMPARE(c.control->geometry(), c.geometry);
    }
    QList<QWidget*> order;
    // Walks the focus chain from RBMp3, keeping widgets that take Tab focus until seven are found;
    // RBSemmi is reached last, after Rendben.
    for (QWidget* at = dialog->RBMp3; order.size() < 7; at = at->nextInFocusChain())
        if (at->focusPolicy() & Qt::TabFocus)
            order.append(at);
    QCOMPARE(order,
             QList<QWidget*>({dialog->RBMp3, dialog->RBWav, dialog->RBTeljes, dialog->RBValogatott,
                              dialog->RBMindketto, dialog->Rendben, dialog->RBSemmi}));
}

void LoadingTest::loadDialogKeys() {
    // Esc, closing and Enter on a choice leave the dialog open; Enter on Rendben ends it.
    AppFixture f;
    TBetoltForm* dialog = f.app->forms().BetoltForm.get();
    QStringList stillOpen;
    // Inside the modal dialog, Esc and Return go to RBWav and then close() is called. The dialog
    // must still be visible after these, and only Return on Rendben ends it.
    whenModal([&](QWidget*) {
        dialog->RBWav->setFocus();
        QTest::keyClick(dialog->RBWav, Qt::Key_Escape);
        QTest::keyClick(dialog->RBWav, Qt::Key_Return);
        dialog->close();
        if (dialog->isVisible())
            stillOpen.append(QStringLiteral("yes"));
        dialog->Rendben->setFocus();
        QTest::keyClick(dialog->Rendben, Qt::Key_Return);
    });
    // ask() returns false for this Rendben answer. stillOpen holds one entry, so the dialog was
    // still up after close().
    QVERIFY(!dialog->ask());
    QCOMPARE(stillOpen, QStringList{QStringLiteral("yes")});
    QVERIFY(!dialog->isVisible());
}

QTEST_MAIN(LoadingTest)
#include "tst_loading.moc"
