/*
 * Drives the main window's two song lists through clicks, keys and synthetic drag events, and
 * checks what each edit does to the lists, the current-song label, the confirmation boxes and the
 * two status panels. Each test builds an Editing fixture, which writes five tagged MP3 files into
 * a temporary directory, fills BejovoListBox (the full list) with their lines and shows the
 * window. Helpers then fill KimenoListBox (the selection) and read back its lines and the status
 * texts. Confirmations are answered ahead of time through the fixture's boxes queue, whose shown
 * texts the tests then compare. Drops go through dragEvent, which plays the enter/event/leave
 * order of a real drag against a list's viewport.
 */
#include "lists/GroupedNumber.h"
#include "lists/ListLine.h"
#include "lists/SongListBox.h"
#include "support/AppFixture.h"
#include "support/AudioFiles.h"
#include "tags/TID3v1.h"
#include "widgets/PathLabel.h"
#include "widgets/StatusBar.h"

#include <QCheckBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <filesystem>

namespace {

using Answer = MessageBoxes::Answer;
// Expected prefixes of status panels 0 and 1; tests append the line count or the formatted byte
// total from sizeText.
const QString kCount = QStringLiteral("A válogatott listában lévő file-ok száma: ");
const QString kSize = QStringLiteral("A válogatott listában lévő file-ok mérete: ");
// Exact text of the confirmation expected when the dropped line is already in the selection.
const QString kDuplicate =
    QStringLiteral(" Ez a file már szerepel a listában ! Mégis beillesszük ? ");

// Builds the line the lists show for a path, so that expected contents can be compared line for
// line with what the lists hold.
std::string lineOf(const std::string& path) {
    TID3v1 tag;
    return MakeListLine(path, tag);
}

// The file size is cast to the signed 64-bit type handed to GroupedNumber; sizes in these tests
// are far below its range.
QString sizeText(std::uintmax_t bytes) {
    return kSize + QString::fromStdString(GroupedNumber(static_cast<std::int64_t>(bytes))) +
           QStringLiteral(" byte");
}

// The program with five tagged songs in the full list, shown so that lines can be clicked.
struct Editing {
    // Declared before w, whose initialiser calls f.controls(); members are built in declaration
    // order, so moving f below w would use it unconstructed.
    AppFixture f;
    // Holds the generated MP3 files; it must outlive songs and lines, which name paths inside it.
    TempDir dir;
    std::vector<std::string> songs;
    std::vector<std::string> lines;
    MainControls w = f.controls();

    Editing() {
        // Five songs named a to e, titled "Song a" to "Song e"; the delete test rebuilds its
        // expected prompt from that letter.
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            songs.push_back(AudioFiles::mp3(dir, std::string(name) + ".mp3", "Artist",
                                            std::string("Song ") + name));
            lines.push_back(lineOf(songs.back()));
        }
        // Row i of the full list is lines[i] for songs[i], an index match every test relies on.
        w.BejovoListBox->lines().replaceAll(lines);
        w.form.show();
        // Clicks at rowCentre need laid-out, visible rows, so the window must be exposed first;
        // qFatal stops the whole run otherwise.
        if (!QTest::qWaitForWindowExposed(&w.form))
            qFatal("the main window does not show");
    }

    // Fills the selection with the first count lines and selects row.
    void select(int count, int row) {
        // count must lie between 0 and 5; a row of -1 leaves no line selected.
        w.KimenoListBox->lines().replaceAll({lines.begin(), lines.begin() + count});
        w.KimenoListBox->setItemIndex(row);
    }
    std::vector<std::string> selection() const { return w.KimenoListBox->lines().lines(); }
    QString status(int panel) const { return w.sStatusBar2->panelText(panel); }
    // Puts a marker into both panels so a test can tell whether an action rewrote them.
    void setStatus(const QString& text) {
        w.sStatusBar2->setPanelText(0, text);
        w.sStatusBar2->setPanelText(1, text);
    }
};

// Drag events as the window system delivers them to a list's viewport: a drag enters first,
// and only a list that accepted the entering gets the moves and the drop. A drag that is not
// dropped leaves again, as one carried on or cancelled does: Qt's drag manager keeps the widget
// that accepted the entering until a drop or a leave, and must not keep one of a fixture gone.
template <typename Event> bool dragEvent(SongListBox* list) {
    // The payload is empty; the tests see a drop add the full list's selected line, not anything
    // carried in the data.
    QMimeData data;
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    Event event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &event);
    // A drop ends the drag itself, so only a move is followed by a leave.
    if (event.type() != QEvent::Drop) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(list->viewport(), &leave);
    }
    // For a drop this reports whether the list took it; for a move, whether it would.
    return event.isAccepted();
}

bool drop(SongListBox* list) {
    return dragEvent<QDropEvent>(list);
}

bool dragOver(SongListBox* list) {
    return dragEvent<QDragMoveEvent>(list);
}

// Valid only while the row is laid out in the shown window.
QPoint rowCentre(SongListBox* list, int row) {
    return list->visualRect(list->lines().index(row)).center();
}

} // namespace

class EditingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clicksSetTheCurrentSong();
    void dragNeedsA25PixelMove_data();
    void dragNeedsA25PixelMove();
    void dropOntoEmptySelection();
    void dropOfALineAlreadyThere_data();
    void dropOfALineAlreadyThere();
    void dropAsksOncePerCopy();
    void dropTakesTheFullListsSelectedLine();
    void dropWithoutALineToAdd();
    void dropKeepsSortedOrder();
    void dragOverAndEndOfDragSetOnlyTheCount();
    void fullListAcceptsNoDrop();
    void deleteKey_data();
    void deleteKey();
    void deleteWithoutSelectedLine();
    void moves_data();
    void moves();
    void moveEndsSorting();
    void autoAdvancePair();
    void sortingIgnoresLetterCase();
};

void EditingTest::clicksSetTheCurrentSong() {
    Editing e;
    // Three selection lines with none selected, so the click on row 2 is the only thing that
    // selects there.
    e.select(3, -1);
    QTest::mouseClick(e.w.BejovoListBox->viewport(), Qt::LeftButton, {},
                      rowCentre(e.w.BejovoListBox, 1));
    QCOMPARE(e.w.ElerLabel->path(), e.songs[1]);
    QCOMPARE(e.w.ElerLabel->toolTip(), QString::fromStdString(e.songs[1]));

    QTest::mouseClick(e.w.KimenoListBox->viewport(), Qt::LeftButton, {},
                      rowCentre(e.w.KimenoListBox, 2));
    QCOMPARE(e.w.ElerLabel->path(), e.songs[2]);

    // Moving through the full list with the keyboard is a click as well.
    QTest::keyClick(e.w.BejovoListBox, Qt::Key_Down);
    // Down moves the full list from row 1 to row 2, whose song is songs[2].
    QCOMPARE(e.w.ElerLabel->path(), e.songs[2]);

    // Selecting by program is no click.
    e.w.KimenoListBox->setItemIndex(0);
    e.w.BejovoListBox->setItemIndex(4);
    QCOMPARE(e.w.ElerLabel->path(), e.songs[2]);
}

void EditingTest::dragNeedsA25PixelMove_data() {
    QTest::addColumn<int>("distance");
    QTest::addColumn<bool>("dragged");
    QTest::newRow("24 pixels: a click") << 24 << false;
    QTest::newRow("30 pixels: a drag") << 30 << true;
}

void EditingTest::dragNeedsA25PixelMove() {
    QFETCH(int, distance);
    QFETCH(bool, dragged);
    Editing e;
    // The rows below sit on either side of this threshold: 24 stays a click, 30 starts a drag.
    QCOMPARE(QApplication::startDragDistance(), 25);
    SongListBox* list = e.w.BejovoListBox;
    QSignalSpy drags(list, &SongListBox::dragEnded);
    const QPoint press = rowCentre(list, 1);
    const QPoint end = press + QPoint(0, distance);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, press);
    // A drag runs until the button is let go, inside the move that starts it.
    QTimer::singleShot(50, list,
                       [&] { QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, end); });
    // This first step of 5 pixels is under the threshold in both rows.
    QTest::mouseMove(list->viewport(), press + QPoint(0, 5));
    QTest::mouseMove(list->viewport(), end);
    // Waits, since in the drag case the release and the dragEnded signal come from the timer.
    QTRY_COMPARE(drags.count(), dragged ? 1 : 0);
    // No drag ran, so the release here completes the click that sets the label.
    if (!dragged)
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, end);
    QCOMPARE(list->itemIndex(), 1);
    // A drag leaves the label empty; only the click sets it to songs[1].
    QCOMPARE(e.w.ElerLabel->path(), dragged ? std::string() : e.songs[1]);
}

void EditingTest::dropOntoEmptySelection() {
    Editing e;
    e.w.BejovoListBox->setItemIndex(2);
    QVERIFY(drop(e.w.KimenoListBox));
    QCOMPARE(e.selection(), std::vector<std::string>{e.lines[2]});
    QCOMPARE(e.w.KimenoListBox->itemIndex(), 0);
    QCOMPARE(e.status(0), kCount + QStringLiteral("1"));
    QCOMPARE(e.status(1), sizeText(std::filesystem::file_size(e.songs[2])));
    // No confirmation is shown when the selection holds no copy of the line.
    QVERIFY(e.f.boxes.shown().isEmpty());
    QVERIFY2(e.w.ElerLabel->path().empty(), "a drop is no click");
}

void EditingTest::dropOfALineAlreadyThere_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("added");
    QTest::newRow("Igen") << Answer::Yes << true;
    QTest::newRow("Nem") << Answer::No << false;
    // Closing the box counts as agreeing: the line is still added.
    QTest::newRow("box closed") << Answer::Closed << true;
}

void EditingTest::dropOfALineAlreadyThere() {
    QFETCH(Answer, answer);
    QFETCH(bool, added);
    Editing e;
    e.select(3, 2);
    e.setStatus(QStringLiteral("before"));
    e.w.BejovoListBox->setItemIndex(1);
    e.f.boxes.answerNext(answer);
    drop(e.w.KimenoListBox);

    QCOMPARE(e.f.boxes.texts(), QStringList{kDuplicate});
    QCOMPARE(e.f.boxes.shown().first().kind, MessageBoxes::Kind::Confirmation);
    std::vector<std::string> expected(e.lines.begin(), e.lines.begin() + 3);
    if (added)
        expected.push_back(e.lines[1]);
    QCOMPARE(e.selection(), expected);
    // The appended line does not move the selection's current row away from 2.
    QCOMPARE(e.w.KimenoListBox->itemIndex(), 2);
    QCOMPARE(e.status(0), added ? kCount + QStringLiteral("4") : QStringLiteral("before"));
    // Panel 1 is only checked for being rewritten, exactly when a line was added.
    QCOMPARE(e.status(1) == QStringLiteral("before"), !added);
}

void EditingTest::dropAsksOncePerCopy() {
    Editing e;
    // lines[0] appears twice, so dropping it asks once per copy: Yes to the first, No to the
    // second, and the No leaves the count at 3.
    e.w.KimenoListBox->lines().replaceAll({e.lines[0], e.lines[1], e.lines[0]});
    e.w.BejovoListBox->setItemIndex(0);
    e.f.boxes.answerNext(Answer::Yes);
    e.f.boxes.answerNext(Answer::No);
    drop(e.w.KimenoListBox);
    QCOMPARE(e.f.boxes.texts(), QStringList({kDuplicate, kDuplicate}));
    QCOMPARE(e.w.KimenoListBox->count(), 3);

    // The same path under another label (its tag changed since) is another line.
    e.f.boxes.clear();
    std::string relabelled = e.lines[0];
    // Changing only the first character gives a different line for the same path, so no prompt is
    // shown and it is appended.
    relabelled[0] = 'X';
    e.w.KimenoListBox->lines().replaceAll({relabelled});
    drop(e.w.KimenoListBox);
    QVERIFY(e.f.boxes.shown().isEmpty());
    QCOMPARE(e.selection(), std::vector<std::string>({relabelled, e.lines[0]}));
}

void EditingTest::dropTakesTheFullListsSelectedLine() {
    // Dragging a line of the selection onto the selection adds the full list's line; it moves
    // nothing.
    Editing e;
    e.select(2, 0);
    e.w.BejovoListBox->setItemIndex(4);
    drop(e.w.KimenoListBox);
    QCOMPARE(e.selection(), std::vector<std::string>({e.lines[0], e.lines[1], e.lines[4]}));
    QCOMPARE(e.w.KimenoListBox->itemIndex(), 0);
    // All five files are taken to be the same size, so three lines weigh three times songs[0].
    const auto total = std::filesystem::file_size(e.songs[0]) * 3;
    QCOMPARE(e.status(1), sizeText(total));
}

void EditingTest::dropWithoutALineToAdd() {
    Editing e;
    e.setStatus(QStringLiteral("before"));
    // Two cases: no selected row in the full list, then an empty full list; neither drop adds
    // anything or touches the panels.
    e.w.BejovoListBox->setItemIndex(-1);
    drop(e.w.KimenoListBox);
    e.w.BejovoListBox->lines().clear();
    drop(e.w.KimenoListBox);
    QCOMPARE(e.w.KimenoListBox->count(), 0);
    QCOMPARE(e.status(0), QStringLiteral("before"));
    QCOMPARE(e.status(1), QStringLiteral("before"));
}

void EditingTest::dropKeepsSortedOrder() {
    Editing e;
    e.w.KimenoListBox->lines().replaceAll({e.lines[4], e.lines[0]});
    e.w.KimenoListBox->setItemIndex(0);
    // Clicking VSort sorts the selection, so lines[0] comes before lines[4] and the dropped
    // lines[2] is inserted between them.
    QTest::mouseClick(e.w.VSort, Qt::LeftButton);
    QCOMPARE(e.selection(), std::vector<std::string>({e.lines[0], e.lines[4]}));
    e.w.BejovoListBox->setItemIndex(2);
    drop(e.w.KimenoListBox);
    QCOMPARE(e.selection(), std::vector<std::string>({e.lines[0], e.lines[2], e.lines[4]}));
}

void EditingTest::dragOverAndEndOfDragSetOnlyTheCount() {
    Editing e;
    e.select(2, 0);
    e.setStatus(QStringLiteral("before"));
    // A drag move is accepted and rewrites only the count panel.
    QVERIFY(dragOver(e.w.KimenoListBox));
    QCOMPARE(e.status(0), kCount + QStringLiteral("2"));
    QCOMPARE(e.status(1), QStringLiteral("before"));

    e.setStatus(QStringLiteral("before"));
    // Emitting the signal directly stands in for the end of a drag.
    Q_EMIT e.w.KimenoListBox->dragEnded();
    QCOMPARE(e.status(0), kCount + QStringLiteral("2"));
    QCOMPARE(e.status(1), QStringLiteral("before"));
}

void EditingTest::fullListAcceptsNoDrop() {
    Editing e;
    e.select(2, 0);
    e.w.BejovoListBox->setItemIndex(0);
    // The full list refuses both moves and drops, and neither list changes.
    QVERIFY(!dragOver(e.w.BejovoListBox));
    QVERIFY(!drop(e.w.BejovoListBox));
    QCOMPARE(e.w.BejovoListBox->count(), 5);
    QCOMPARE(e.w.KimenoListBox->count(), 2);
}

void EditingTest::deleteKey_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("row");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QList<int>>("left");
    QTest::addColumn<int>("selected");
    // Each row deletes the selected line; the line before is then selected, the first row stays 0,
    // and an emptied list has -1.
    QTest::newRow("third of five") << 5 << 2 << Answer::Yes << QList<int>{0, 1, 3, 4} << 1;
    QTest::newRow("first") << 3 << 0 << Answer::Yes << QList<int>{1, 2} << 0;
    QTest::newRow("only line") << 1 << 0 << Answer::Yes << QList<int>{} << -1;
    QTest::newRow("Nem") << 3 << 2 << Answer::No << QList<int>{0, 1, 2} << 2;
    // Closing the box deletes nothing, but the line before is selected as after a delete.
    QTest::newRow("box closed") << 3 << 2 << Answer::Closed << QList<int>{0, 1, 2} << 1;
}

void EditingTest::deleteKey() {
    QFETCH(int, count);
    QFETCH(int, row);
    QFETCH(Answer, answer);
    QFETCH(QList<int>, left);
    QFETCH(int, selected);
    Editing e;
    e.select(count, row);
    e.setStatus(QStringLiteral("before"));
    e.f.boxes.answerNext(answer);
    QTest::keyClick(e.w.KimenoListBox, Qt::Key_Delete, Qt::ShiftModifier);

    // The prompt names the deleted song's artist and title, for example row 2 gives "Song c".
    QCOMPARE(e.f.boxes.texts(),
             QStringList{QStringLiteral("Törlöd a \"Artist: Song %1\" filet a listából ?")
                             .arg(QLatin1Char(char('a' + row)))});
    std::vector<std::string> expected;
    std::uintmax_t total = 0;
    for (int i : left) {
        expected.push_back(e.lines[i]);
        total += std::filesystem::file_size(e.songs[i]);
    }
    QCOMPARE(e.selection(), expected);
    QCOMPARE(e.w.KimenoListBox->itemIndex(), selected);
    // Only No leaves the panels untouched; Yes and Closed both rewrite them from the lines left.
    if (answer == Answer::No) {
        QCOMPARE(e.status(0), QStringLiteral("before"));
        QCOMPARE(e.status(1), QStringLiteral("before"));
    } else {
        QCOMPARE(e.status(0), kCount + QString::number(left.size()));
        QCOMPARE(e.status(1), sizeText(total));
    }
}

void EditingTest::deleteWithoutSelectedLine() {
    Editing e;
    e.select(2, -1);
    QTest::keyClick(e.w.KimenoListBox, Qt::Key_Delete);
    QVERIFY(e.f.boxes.shown().isEmpty());
    QCOMPARE(e.w.KimenoListBox->count(), 2);
    QCOMPARE(e.status(0), kCount + QStringLiteral("2"));
    // Without a selected line Delete shows no prompt, yet both panels are rewritten for the two
    // lines kept.
    QCOMPARE(e.status(1), sizeText(2 * std::filesystem::file_size(e.songs[0])));
}

void EditingTest::moves_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<int>("selected");
    // + moves the selected line one row down and - one row up, the selection following it; at
    // either end, or with no selected line, nothing moves.
    QTest::newRow("+ on the first") << 0 << QStringLiteral("+") << QList<int>{1, 0, 2} << 1;
    QTest::newRow("keypad + on the second")
        << 1 << QStringLiteral("keypad +") << QList<int>{0, 2, 1} << 2;
    QTest::newRow("+ on the last") << 2 << QStringLiteral("+") << QList<int>{0, 1, 2} << 2;
    QTest::newRow("- on the last") << 2 << QStringLiteral("-") << QList<int>{0, 2, 1} << 1;
    QTest::newRow("keypad - on the second")
        << 1 << QStringLiteral("keypad -") << QList<int>{1, 0, 2} << 0;
    QTest::newRow("- on the first") << 0 << QStringLiteral("-") << QList<int>{0, 1, 2} << 0;
    QTest::newRow("+ with no selected line")
        << -1 << QStringLiteral("+") << QList<int>{0, 1, 2} << -1;
}

void EditingTest::moves() {
    QFETCH(int, row);
    QFETCH(QString, key);
    QFETCH(QList<int>, order);
    QFETCH(int, selected);
    Editing e;
    e.select(3, row);
    e.setStatus(QStringLiteral("before"));
    // Rows name the key as "+", "-" or with a "keypad " prefix, which is sent as the keypad
    // modifier.
    const bool keypad = key.startsWith(QStringLiteral("keypad"));
    const char typed = key.back().toLatin1();
    QTest::keyClick(e.w.KimenoListBox, typed, keypad ? Qt::KeypadModifier : Qt::NoModifier);

    std::vector<std::string> expected;
    for (int i : order)
        expected.push_back(e.lines[i]);
    QCOMPARE(e.selection(), expected);
    QCOMPARE(e.w.KimenoListBox->itemIndex(), selected);
    // Moves rewrite neither panel and set no current song.
    QCOMPARE(e.status(0), QStringLiteral("before"));
    QCOMPARE(e.status(1), QStringLiteral("before"));
    QVERIFY(e.w.ElerLabel->path().empty());
}

void EditingTest::moveEndsSorting() {
    Editing e;
    e.w.KimenoListBox->lines().replaceAll({e.lines[2], e.lines[0], e.lines[1]});
    // Sorting turns [2, 0, 1] into [0, 1, 2]; + on row 0 then gives [1, 0, 2], and the move
    // switches sorting off both on the checkbox and on the lines.
    QTest::mouseClick(e.w.VSort, Qt::LeftButton);
    e.w.KimenoListBox->setItemIndex(0);
    QTest::keyClick(e.w.KimenoListBox, '+');
    QVERIFY(!e.w.VSort->isChecked());
    QVERIFY(!e.w.KimenoListBox->lines().sorted());
    QCOMPARE(e.selection(), std::vector<std::string>({e.lines[1], e.lines[0], e.lines[2]}));
    QCOMPARE(e.w.KimenoListBox->itemIndex(), 1);
}

void EditingTest::autoAdvancePair() {
    Editing e;
    // The two boxes behave as a pair: each click leaves exactly one of TCheck and VCheck checked.
    QTest::mouseClick(e.w.TCheck, Qt::LeftButton);
    QVERIFY(!e.w.TCheck->isChecked());
    QVERIFY(e.w.VCheck->isChecked());
    QTest::mouseClick(e.w.TCheck, Qt::LeftButton);
    QVERIFY(e.w.TCheck->isChecked());
    QVERIFY(!e.w.VCheck->isChecked());
    QTest::mouseClick(e.w.VCheck, Qt::LeftButton);
    QVERIFY(!e.w.TCheck->isChecked());
    QVERIFY(e.w.VCheck->isChecked());
}

void EditingTest::sortingIgnoresLetterCase() {
    Editing e;
    const std::string upper = lineOf(AudioFiles::mp3(e.dir, "u.mp3", "BETA", "x"));
    const std::string lower = lineOf(AudioFiles::mp3(e.dir, "l.mp3", "alpha", "x"));
    const std::string middle = lineOf(AudioFiles::mp3(e.dir, "m.mp3", "Artist", "Song c2"));
    // Artists "BETA", "Artist", "alpha" and "Artist" are mixed; case-insensitive order gives
    // alpha, Artist a, Artist b, BETA, which a byte order would not, since uppercase sorts before
    // lowercase.
    e.w.BejovoListBox->lines().replaceAll({upper, e.lines[1], lower, e.lines[0]});
    e.w.BejovoListBox->setItemIndex(1);

    QTest::mouseClick(e.w.TSort, Qt::LeftButton);
    QCOMPARE(e.w.BejovoListBox->lines().lines(),
             std::vector<std::string>({lower, e.lines[0], e.lines[1], upper}));
    // The row index is kept, not the line: row 1 now holds lines[0].
    QCOMPARE(e.w.BejovoListBox->itemIndex(), 1);
    // In a sorted list an added line goes to its sorted place: "Song c2" lands after "Song b" and
    // before BETA, at row 3.
    e.w.BejovoListBox->lines().add(middle);
    QCOMPARE(e.w.BejovoListBox->lines().line(3), middle);

    // Unsorted again: the order stays, new lines go to the end.
    QTest::mouseClick(e.w.TSort, Qt::LeftButton);
    e.w.BejovoListBox->lines().add(lower);
    QCOMPARE(e.w.BejovoListBox->lines().lines(),
             std::vector<std::string>({lower, e.lines[0], e.lines[1], middle, upper, lower}));
}

// Runs every private slot as a test; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_MAIN(EditingTest)
#include "tst_editing.moc"
