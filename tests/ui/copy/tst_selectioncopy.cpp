/*
 * Tests copying the songs in KimenoListBox into a folder, with the whole program running on fakes.
 * CopyFixture fills the list and sets the fake copy picker's answer. press() clicks the copy
 * button while a zero-interval timer samples the copy window each time the copy lets events run,
 * keeping each distinct Moment and every progress bar value. duringCopy and stopAtFile let a test
 * act in the middle of a copy. The fake player's call list shows whether a playing song was closed
 * and then resumed at 1:23.
 */
#include "copy/TForm7.h"
#include "copy/TMasolForm.h"
#include "lists/FolderTree.h"
#include "lists/SongListBox.h"
#include "support/AppFixture.h"
#include "support/WhenModal.h"
#include "widgets/Look.h"
#include "widgets/PathLabel.h"
#include "widgets/SkinButton.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace fs = std::filesystem;
using Kind = MessageBoxes::Kind;
using namespace Qt::StringLiterals;

namespace {

std::string lineFor(const std::string& path) {
    std::string label = "Artist: Title";
    label.resize(150, ' ');
    return label + path;
}

QString closingText(int count, const std::string& folder) {
    return QString::number(count) + QStringLiteral(" file másolva a ") +
           QString::fromStdString(folder) + QStringLiteral("/ -könyvtárba");
}

QStringList entries(const std::string& folder) {
    QStringList names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.append(QString::fromStdString(entry.path().filename().string()));
    names.sort();
    return names;
}

// What the user could see while the copy let window events run, each change once.
struct Moment {
    std::string label;
    QString count;
    bool windowShown;
    QString look;
    bool playerOpen;
    bool operator==(const Moment&) const = default;
};

// The whole program on fakes, with songs in a folder of their own and an empty target folder.
struct CopyFixture : AppFixture {
    TempDir files;
    // Inside the fixture's own files folder; the constructor creates it empty.
    std::string target = files.file("target");
    std::vector<Moment> moments;
    // The progress bar each time it was seen, and when a moment began.
    std::vector<int> bars;
    std::vector<int> barAtMoment;
    // Runs at the first moment, as a user acting while the copy goes on.
    std::function<void()> duringCopy;
    // Esc in the copying window once it shows this file (from 1); 0 for never.
    int stopAtFile = 0;

    CopyFixture() { fs::create_directory(target); }

    std::string song(const std::string& name, const std::string& bytes) {
        return files.write(name, bytes);
    }
    void select(const std::vector<std::string>& paths) {
        for (const std::string& path : paths)
            controls().KimenoListBox->lines().add(lineFor(path));
    }
    void pickTarget() { copyPicker.choice = {false, target}; }
    TMasolForm& window() { return *app->forms().MasolForm; }

    // Presses the button while a zero timer watches what the copy lets the user see.
    void press() {
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [this] { watchOnce(); });
        watch.start();
        controls().FileCopyBtn->click();
    }
    void watchOnce() {
        const Moment now{window().Label1->path(), window().CountLabel->text(), window().isVisible(),
                         Look::of(controls().FileCopyBtn), player.isOpen()};
        // Recorded on every tick, even when nothing changed, so bars holds the bar's whole
        // history.
        bars.push_back(window().BytesBar->value());
        // An unchanged view adds no Moment, so each file shows up once however many ticks it
        // takes.
        if (!moments.empty() && moments.back() == now)
            return;
        moments.push_back(now);
        barAtMoment.push_back(bars.back());
        if (duringCopy)
            std::exchange(duringCopy, {})();
        if (now.count.startsWith(QString::number(stopAtFile) + QLatin1Char(' ')))
            QTest::keyClick(&window(), Qt::Key_Escape);
    }
    // A song playing at 1:23 before the copy, then paused or stopped as the case asks.
    void playAt83s(const std::string& path, const QString& state) {
        player.setFileName(path);
        player.open();
        player.play();
        player.playTo(83000);
        if (state == QLatin1String("paused"))
            player.pause();
        else if (state == QLatin1String("stopped"))
            player.stop();
        // Only the calls the copy makes are left for expectResumed.
        player.calls.clear();
    }
    // Leaves the song played to its end.
    void finishedSong(const std::string& path) {
        playAt83s(path, QStringLiteral("playing"));
        player.finish();
        player.calls.clear();
    }
    void expectResumed(const std::string& path) {
        // The copy stops and closes the song, then reopens it, seeks to 1:23 and plays, in this
        // order.
        QCOMPARE(player.calls, (std::vector<std::string>{"stop", "close", "open " + path,
                                                         "setPosition 83000", "play"}));
        QCOMPARE(player.mode(), PlayerMode::Playing);
        QCOMPARE(player.position(), 83000);
    }
};

} // namespace

class SelectionCopyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void copiesEverySelectedFile();
    void endsWithoutCopying_data();
    void endsWithoutCopying();
    void resumesOnlyASongThatWasPlaying_data();
    void resumesOnlyASongThatWasPlaying();
    void showsWhichFileAndHowManyBytes();
    void escStopsAfterTheCurrentFile();
    void failedFileIsReportedAndTheRestCopied();
    void refusedFileIsNamedAndTheRestCopied_data();
    void refusedFileIsNamedAndTheRestCopied();
    void laterFileOfTheSameNameWins();
    void rootFolderDoublesTheSeparator();
    void mainWindowStaysUsableDuringTheCopy();
    void failedResumeIsReported();
    void pickerWindowChoosesTheTarget();
};

void SelectionCopyTest::copiesEverySelectedFile() {
    CopyFixture f;
    // One empty file, and a name holding a byte that is not valid UTF-8 on its own.
    const std::vector<std::string> songs = {f.song("a/egy.mp3", std::string(10000, 'e')),
                                            f.song("b/ketto.wav", ""),
                                            f.song("b/c/h\xE1rom.mp3", "harom")};
    f.select(songs);
    f.pickTarget();
    // With entries counted as 3 afterwards, this stray part file from an earlier copy must not
    // stay in the target.
    f.files.write("target/.zenerosta-1234.part", "left by a copy that was killed");

    f.press();

    QCOMPARE(f.copyPicker.picks, 1);
    QVERIFY(!f.form().dialogCancelled());
    const QString huge = QStringLiteral("BUTTON_HUGE");
    // During the copy the window shows each file with its count, the button has the BUTTON_HUGE
    // look and no song is open.
    QCOMPARE(f.moments, (std::vector<Moment>{{songs[0], u"1 / 3"_s, true, huge, false},
                                             {songs[1], u"2 / 3"_s, true, huge, false},
                                             {songs[2], u"3 / 3"_s, true, huge, false}}));
    for (const std::string& song : songs)
        QCOMPARE(TempDir::read(f.target + "/" + fs::path(song).filename().string()),
                 TempDir::read(song));
    QCOMPARE(entries(f.target).size(), 3);
    QCOMPARE(f.boxes.texts(), QStringList{closingText(3, f.target)});
    QCOMPARE(f.boxes.shown().first().kind, Kind::Information);
    QVERIFY(!f.app->forms().MasolForm->isVisible());
    QCOMPARE(Look::of(f.controls().FileCopyBtn), QStringLiteral("TABLEFT"));
    // No song was loaded, so the copy has nothing to close or resume.
    QVERIFY(f.player.calls.empty());
}

void SelectionCopyTest::endsWithoutCopying_data() {
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("cancelled");
    // "" and "." reach the picker's answer unchanged; "gone" is never created.
    QTest::addColumn<QString>("folder"); // relative to the fixture's files; "/..." as it is
    QTest::addColumn<QString>("warning");
    // Resumed where the picker was confirmed but the folder refused: the playing song was closed
    // and is resumed; with an empty selection or Esc it is never touched.
    QTest::addColumn<bool>("resumed");
    const QString empty = QStringLiteral(" Nincsenek a listában fileok ! ");
    const QString bad = QStringLiteral("Hibás kijelölés, nem könyvtár van kijelölve ! ");
    QTest::newRow("empty selection") << false << false << "target" << empty << false;
    QTest::newRow("Esc") << true << true << "target" << QString() << false;
    QTest::newRow("nothing picked") << true << false << "" << bad << true;
    QTest::newRow("relative path") << true << false << "." << bad << true;
    QTest::newRow("a file") << true << false << "song.mp3" << bad << true;
    QTest::newRow("vanished folder") << true << false << "gone" << bad << true;
}

void SelectionCopyTest::endsWithoutCopying() {
    QFETCH(bool, selected);
    QFETCH(bool, cancelled);
    QFETCH(QString, folder);
    QFETCH(QString, warning);
    QFETCH(bool, resumed);
    CopyFixture f;
    const std::string song = f.song("song.mp3", "x");
    if (selected)
        f.select({song});
    const std::string picked = folder.isEmpty() || folder == QLatin1String(".")
                                   ? folder.toStdString()
                                   : f.files.file(folder.toStdString());
    f.copyPicker.choice = {cancelled, picked};
    f.playAt83s(song, QStringLiteral("playing"));

    f.press();

    // With an empty selection the picker is not even shown.
    QCOMPARE(f.copyPicker.picks, selected ? 1 : 0);
    QCOMPARE(f.form().dialogCancelled(), cancelled);
    QCOMPARE(f.boxes.texts(), warning.isEmpty() ? QStringList() : QStringList{warning});
    if (!warning.isEmpty())
        QCOMPARE(f.boxes.shown().first().kind, Kind::Warning);
    QVERIFY2(f.moments.empty(), "no copy ran");
    QVERIFY(entries(f.target).isEmpty());
    QCOMPARE(Look::of(f.controls().FileCopyBtn), QStringLiteral("TABLEFT"));
    if (resumed)
        f.expectResumed(song);
    else
        QVERIFY2(f.player.calls.empty(), "a playing song plays on");
}

void SelectionCopyTest::resumesOnlyASongThatWasPlaying_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("playing") << QStringLiteral("playing");
    QTest::newRow("paused") << QStringLiteral("paused");
    QTest::newRow("stopped") << QStringLiteral("stopped");
    QTest::newRow("ended") << QStringLiteral("ended");
}

void SelectionCopyTest::resumesOnlyASongThatWasPlaying() {
    QFETCH(QString, state);
    CopyFixture f;
    const std::string song = f.song("dal.mp3", "song");
    f.select({song, f.song("other.mp3", "other")});
    f.pickTarget();
    if (state == QLatin1String("ended"))
        f.finishedSong(song);
    else
        f.playAt83s(song, state);
    const PlayerMode before = f.player.mode();

    f.press();

    // One Moment per file.
    QCOMPARE(f.moments.size(), 2u);
    QCOMPARE(entries(f.target),
             QStringList({QStringLiteral("dal.mp3"), QStringLiteral("other.mp3")}));
    QCOMPARE(f.boxes.texts(), QStringList{closingText(2, f.target)});
    if (state == QLatin1String("playing")) {
        QVERIFY2(!f.moments[0].playerOpen && !f.moments[1].playerOpen, "closed during the copy");
        f.expectResumed(song);
    } else {
        QVERIFY2(f.player.calls.empty(), "a song not playing is left as it was");
        QCOMPARE(f.player.mode(), before);
    }
}

// Files of 1000, 3000 and 4000 bytes: as each begins, the bar stands at the bytes before it.
void SelectionCopyTest::showsWhichFileAndHowManyBytes() {
    CopyFixture f;
    f.select({f.song("a.mp3", std::string(1000, 'a')), f.song("b.mp3", std::string(3000, 'b')),
              f.song("c.mp3", std::string(4000, 'c'))});
    f.pickTarget();

    f.press();

    QCOMPARE(f.moments.size(), 3u);
    QCOMPARE(f.moments[2].count, QStringLiteral("3 / 3"));
    const int steps = f.window().BytesBar->maximum();
    // Bytes before each file over the 8000 in all: with a maximum of 800 the bar would read 0, 100
    // and 400.
    QCOMPARE(f.barAtMoment, (std::vector<int>{0, steps * 1000 / 8000, steps * 4000 / 8000}));
    QVERIFY2(std::is_sorted(f.bars.begin(), f.bars.end()), "the bar only moves forward");
    QCOMPARE(entries(f.target).size(), 3);
}

void SelectionCopyTest::escStopsAfterTheCurrentFile() {
    CopyFixture f;
    const std::string song = f.song("dal.mp3", "song");
    f.select({song, f.song("b.mp3", "b"), f.song("c.mp3", "c")});
    f.pickTarget();
    f.playAt83s(song, QStringLiteral("playing"));
    // Esc is pressed at the first sight of "2 / 3"; only dal.mp3 lands, and the song is still
    // resumed.
    f.stopAtFile = 2;

    f.press();

    QCOMPARE(entries(f.target), QStringList{QStringLiteral("dal.mp3")});
    QCOMPARE(f.boxes.texts(), QStringList{closingText(1, f.target)});
    QVERIFY(!f.window().isVisible());
    f.expectResumed(song);
    QCOMPARE(Look::of(f.controls().FileCopyBtn), QStringLiteral("TABLEFT"));
}

void SelectionCopyTest::failedFileIsReportedAndTheRestCopied() {
    CopyFixture f;
    const std::string missing = f.files.file("nincs.mp3");
    f.select({f.song("a.mp3", "a"), missing, f.song("c.mp3", "c")});
    f.pickTarget();

    f.press();

    const QString failed = QStringLiteral(" File(ok) másolása nem sikerült ! ");
    // The failure message comes first, as an Information box, and the count leaves out the missing
    // file.
    QCOMPARE(f.boxes.texts(), QStringList({failed, closingText(2, f.target)}));
    QCOMPARE(f.boxes.shown().first().kind, Kind::Information);
    QCOMPARE(entries(f.target), QStringList({QStringLiteral("a.mp3"), QStringLiteral("c.mp3")}));
    QCOMPARE(f.moments.size(), 3u);
    QCOMPARE(f.moments[1].label, missing);
    QVERIFY2(f.moments[2].windowShown, "the copy goes on in view after a failure");
}

void SelectionCopyTest::refusedFileIsNamedAndTheRestCopied_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    const QString notRegular = QStringLiteral("nem közönséges fájl.");
    const QString same = QStringLiteral("a cél maga a forrásfájl.");
    // Opening a FIFO for reading would block until a writer appears.
    QTest::newRow("a FIFO, which must not wait for a writer") << "fifo" << notRegular;
    QTest::newRow("a folder") << "folder" << notRegular;
    QTest::newRow("a file of the target folder") << "own" << same;
    QTest::newRow("the target's name links back to it") << "link" << same;
}

void SelectionCopyTest::refusedFileIsNamedAndTheRestCopied() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    CopyFixture f;
    std::string refused = f.files.file("különös.mp3");
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(mkfifo(refused.c_str(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        fs::create_directory(refused);
    } else if (kind == QLatin1String("own")) {
        // "own" selects a file already inside the target; "link" leaves a symlink in the target
        // named as the source and pointing at it.
        refused = f.song("target/különös.mp3", "own");
    } else {
        refused = f.song("különös.mp3", "linked");
        fs::create_symlink(refused, f.target + "/különös.mp3");
    }
    // Whatever the case put in the target stays as it was, next to the two copied songs.
    QStringList after = entries(f.target) << QStringLiteral("a.mp3") << QStringLiteral("c.mp3");
    after.sort();
    f.select({f.song("a.mp3", "a"), refused, f.song("c.mp3", "c")});
    f.pickTarget();

    f.press();

    // The warning quotes the refused file's full path.
    const QString named = QStringLiteral("A(z) „") + QString::fromStdString(refused) +
                          QStringLiteral("” nem másolható: ") + reason;
    QCOMPARE(f.boxes.texts(), QStringList({named, closingText(2, f.target)}));
    QCOMPARE(f.boxes.shown().first().kind, Kind::Warning);
    QCOMPARE(entries(f.target), after);
}

void SelectionCopyTest::laterFileOfTheSameNameWins() {
    CopyFixture f;
    f.select({f.song("one/dal.mp3", "first"), f.song("two/dal.mp3", "second")});
    f.files.write("target/dal.mp3", "already there");
    f.pickTarget();

    f.press();

    // The later selected file overwrites both the first one and the file already there, yet both
    // copies count.
    QCOMPARE(TempDir::read(f.target + "/dal.mp3"), std::string("second"));
    QCOMPARE(entries(f.target), QStringList{QStringLiteral("dal.mp3")});
    QCOMPARE(f.boxes.texts(), QStringList{closingText(2, f.target)});
}

// A missing source, so that nothing is written into the real root folder.
void SelectionCopyTest::rootFolderDoublesTheSeparator() {
    CopyFixture f;
    f.select({f.files.file("nincs.mp3")});
    f.copyPicker.choice = {false, "/"};

    f.press();

    // The target and the slash after it make "//"; nothing is copied because the source is
    // missing.
    QCOMPARE(f.boxes.texts().last(), QStringLiteral("0 file másolva a // -könyvtárba"));
}

void SelectionCopyTest::mainWindowStaysUsableDuringTheCopy() {
    CopyFixture f;
    f.select({f.song("a.mp3", "a"), f.song("b.mp3", "b"), f.song("c.mp3", "c")});
    f.pickTarget();
    // A second click while copying must not open the picker again (picks stays 1). Lines are
    // removed from the back so index 1 still names b.mp3, and the copy then stops after a.mp3.
    f.duringCopy = [&f] {
        f.controls().FileCopyBtn->click();
        f.controls().KimenoListBox->lines().removeAt(2);
        f.controls().KimenoListBox->lines().removeAt(1);
    };

    f.press();

    QCOMPARE(f.copyPicker.picks, 1);
    QCOMPARE(entries(f.target), QStringList{QStringLiteral("a.mp3")});
    QCOMPARE(f.boxes.texts(), QStringList{closingText(1, f.target)});
    QCOMPARE(Look::of(f.controls().FileCopyBtn), QStringLiteral("TABLEFT"));
}

void SelectionCopyTest::failedResumeIsReported() {
    CopyFixture f;
    const std::string song = f.song("dal.mp3", "song");
    f.select({song});
    f.pickTarget();
    f.playAt83s(song, QStringLiteral("playing"));
    // The next open fails, so the resume after the copy reports the message with a full stop
    // added, as an Error box, and the song stays closed.
    f.duringCopy = [&f] { f.player.failNext("Cannot open the file"); };

    f.press();

    QCOMPARE(f.boxes.texts(),
             QStringList({QStringLiteral("Cannot open the file."), closingText(1, f.target)}));
    QCOMPARE(f.boxes.shown().first().kind, Kind::Error);
    QVERIFY(!f.player.isOpen());
    QCOMPARE(Look::of(f.controls().FileCopyBtn), QStringLiteral("TABLEFT"));
}

void SelectionCopyTest::pickerWindowChoosesTheTarget() {
    // Without the fake copy picker the program's real Form7 is used, answered here by selecting
    // the target and pressing Return.
    AppFixture f([](Platform& platform) { platform.copyPicker = nullptr; });
    TempDir files;
    const std::string target = files.file("target");
    fs::create_directory(target);
    f.controls().KimenoListBox->lines().add(lineFor(files.write("dal.mp3", "song")));
    TForm7& picker = *f.app->forms().Form7;
    whenModal([&](QWidget*) {
        picker.KonyvtarCopy->selectPath(target);
        QTest::keyClick(picker.KonyvtarCopy, Qt::Key_Return);
    });

    f.controls().FileCopyBtn->click();

    QCOMPARE(entries(target), QStringList{QStringLiteral("dal.mp3")});
    QCOMPARE(f.boxes.texts(), QStringList{closingText(1, target)});
}

QTEST_MAIN(SelectionCopyTest)
#include "tst_selectioncopy.moc"
