/*
 * Checks TID3v1, which reads, writes and removes the 128-byte ID3v1 record at the end of a file.
 * Records are built here byte by byte and appended to a few audio bytes; each test then loads them
 * and compares every field, or saves and compares the file. Loading picks v1.0 or v1.1 from
 * comment bytes 125 and 126, trims trailing blanks and control characters, and clears all fields
 * when no record is found. Two tests run outside programs, python3 with mutagen and the id3v2
 * command, to match the record against another reader and another writer.
 */
#include "TagBytes.h"
#include "support/TempDir.h"
#include "tags/GenreNames.h"
#include "tags/TID3v1.h"

#include <QtTest>
#include <string>
#include <sys/stat.h>

using namespace std::string_literals;

namespace {

// NUL-pads text to width; every caller here keeps text within width.
std::string padded(const std::string& text, std::size_t width) {
    return text + std::string(width - text.size(), '\0');
}

// An ID3v1.0 record; tests overwrite single bytes to reach the other layouts.
std::string record(const std::string& title, const std::string& comment, char genre) {
    // Offsets are marker 0–2, title 3, artist 33, album 63, year 93, comment 97–126 and genre 127;
    // byte 125 is the comment's 29th.
    return "TAG"s                   // marker
           + padded(title, 30)      // title
           + padded("Artist", 30)   // artist
           + padded("Album", 30)    // album
           + "1999"                 // year
           + padded(comment, 30)    // comment, bytes 125 and 126 included
           + std::string(1, genre); // genre number
}

// Holds no TAG marker, so any record found comes from what a test appends.
const std::string audio = "\xFF\xFB\x90\x00 some audio bytes";

} // namespace

class TestID3v1 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void load_data();
    void load();
    void loadOfFilesWithoutRecord_data();
    void loadOfFilesWithoutRecord();
    void setters_data();
    void setters();
    void genreNames_data();
    void genreNames();
    void saveWritesRecordByteForByte();
    void saveAndReloadTrackAndComment_data();
    void saveAndReloadTrackAndComment();
    void saveReplacesAndRemoveRestores();
    void shortFiles();
    void saveMakesReadOnlyFileWritable();
    void saveFailsOnWhatIsNoRegularFile();
    void savedRecordReadByMutagen();
    void recordWrittenById3libRead();
};

// version is what VersionID returns: 1 for v1.0 and 2 for v1.1.
void TestID3v1::load_data() {
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<int>("version");
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QByteArray>("comment");
    QTest::addColumn<int>("track");
    QTest::addColumn<int>("genre");

    const std::string comment30(30, 'c');
    QTest::newRow("v1.0, 30 comment characters")
        << bytes(record("Title", comment30, 17)) << 1 << QByteArray("Title")
        << QByteArray(comment30.c_str()) << 0 << 17;

    // A blank at 125 followed by a non-zero byte also marks v1.1: 0x78 becomes track 120, and the
    // comment shrinks to 28 characters.
    std::string spaceMarked = record("T", comment30, 0);
    spaceMarked[125] = 0x20;
    spaceMarked[126] = 0x78;
    QTest::newRow("byte 125 blank, 126 not: v1.1")
        << bytes(spaceMarked) << 2 << QByteArray("T") << QByteArray(28, 'c') << 120 << 0;

    // Genre byte 255 reads back as 255, the no-genre value; byte 126 set to 5 is the track.
    std::string zeroMarked = record("T", "Note", char(255));
    zeroMarked[126] = 5;
    QTest::newRow("byte 125 zero, 126 not: v1.1")
        << bytes(zeroMarked) << 2 << QByteArray("T") << QByteArray("Note") << 5 << 255;

    QTest::newRow("bytes 125 and 126 zero: v1.0")
        << bytes(record("T", "Note", 1)) << 1 << QByteArray("T") << QByteArray("Note") << 0 << 1;

    // Bytes 101–126 after "Note" become blanks; with both 125 and 126 blank there is no track, and
    // the trailing blanks are trimmed from the comment.
    std::string blanks = record("T", "Note", 1);
    blanks.replace(101, 26, std::string(26, ' '));
    QTest::newRow("bytes 125 and 126 blank: v1.0")
        << bytes(blanks) << 1 << QByteArray("T") << QByteArray("Note") << 0 << 1;

    // Only trailing NULs count as padding; a NUL inside the text stays, giving five bytes.
    QTest::newRow("NUL inside a text is kept") << bytes(record("ab\0cd"s, "", 1)) << 1
                                               << QByteArray("ab\0cd", 5) << QByteArray() << 0 << 1;

    // Leading blanks stay, while tab, 0x01, 0x1F and blanks at the end are all removed.
    QTest::newRow("only trailing control characters and blanks go")
        << bytes(record("  Hi \t\x01\x1F ", "x \r\n", 1)) << 1 << QByteArray("  Hi")
        << QByteArray("x") << 0 << 1;
}

void TestID3v1::load() {
    QFETCH(QByteArray, tag);
    QFETCH(int, version);
    QFETCH(QByteArray, title);
    QFETCH(QByteArray, comment);
    QFETCH(int, track);
    QFETCH(int, genre);

    TempDir dir;
    const std::string file = dir.write("song.mp3", audio + tag.toStdString());
    TID3v1 tag1;
    QVERIFY(tag1.LoadTag(file));
    QVERIFY(tag1.Exists());
    QCOMPARE(tag1.VersionID(), version);
    QCOMPARE(bytes(tag1.Title()), title);
    QCOMPARE(tag1.Artist(), "Artist"s);
    QCOMPARE(tag1.Album(), "Album"s);
    QCOMPARE(tag1.Year(), "1999"s);
    QCOMPARE(bytes(tag1.Comment()), comment);
    QCOMPARE(tag1.Track(), track);
    QCOMPARE(tag1.GenreID(), genre);
}

void TestID3v1::loadOfFilesWithoutRecord_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("isFolder");

    // The marker must be exactly upper-case TAG.
    QTest::newRow("lower-case marker")
        << bytes(audio + "tag" + record("T", "", 1).substr(3)) << false;
    QTest::newRow("other letters") << bytes(audio + "TAX" + record("T", "", 1).substr(3)) << false;
    // 127 bytes, one too few for a record.
    QTest::newRow("127 bytes") << bytes(record("T", "", 1).substr(0, 127)) << false;
    QTest::newRow("empty") << QByteArray() << false;
    // Same content as the empty row, but oddFile sees this row's name and creates no file.
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("folder") << QByteArray() << true;
}

void TestID3v1::loadOfFilesWithoutRecord() {
    QFETCH(QByteArray, content);
    QFETCH(bool, isFolder);

    TempDir dir;
    const std::string file = oddFile(dir, content, isFolder);
    TID3v1 tag;
    // A title set before loading shows that LoadTag clears the fields even when it finds nothing.
    tag.SetTitle("stale");
    // LoadTag returns true even for a missing file or a folder; only Exists tells whether a record
    // was read.
    QVERIFY(tag.LoadTag(file));
    QVERIFY(!tag.Exists());
    QCOMPARE(tag.GenreID(), 255);
    QCOMPARE(tag.VersionID(), 1);
    QVERIFY(tag.Title().empty());
}

// Title and comment hold at most 30 bytes and the year 4. Trailing blanks are trimmed before the
// cut and leading ones kept, so "  word  " becomes "  word" and its first four bytes make the
// year.
void TestID3v1::setters_data() {
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QByteArray>("year");

    QTest::newRow("40 characters")
        << QByteArray(40, 'x') << QByteArray(30, 'x') << QByteArray(4, 'x');
    QTest::newRow("blanks both sides")
        << QByteArray("  word  ") << QByteArray("  word") << QByteArray("  wo");
    // The trim runs first and finds "b" at the end, so nothing goes; the cut to 30 then leaves the
    // NUL as the last byte.
    QTest::newRow("cut after the trim may end in a NUL")
        << bytes(std::string(29, 'a') + "\0\t  b"s) << bytes(std::string(29, 'a') + "\0"s)
        << QByteArray("aaaa");
}

void TestID3v1::setters() {
    QFETCH(QByteArray, given);
    QFETCH(QByteArray, title);
    QFETCH(QByteArray, year);

    TID3v1 tag;
    tag.SetTitle(given.toStdString());
    tag.SetYear(given.toStdString());
    tag.SetComment(given.toStdString());
    QCOMPARE(bytes(tag.Title()), title);
    QCOMPARE(bytes(tag.Comment()), title);
    QCOMPARE(bytes(tag.Year()), year);
}

// Names must match the table's spelling exactly, odd spellings included; ids 0–147 have names,
// while 148 and 255 give an empty string.
void TestID3v1::genreNames_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("name");

    QTest::newRow("first") << 0 << QByteArray("Blues");
    QTest::newRow("AlternRock") << 40 << QByteArray("AlternRock");
    QTest::newRow("Psychadelic") << 67 << QByteArray("Psychadelic");
    QTest::newRow("Bebob") << 85 << QByteArray("Bebob");
    QTest::newRow("Progessive Rock") << 92 << QByteArray("Progessive Rock");
    QTest::newRow("A capella") << 123 << QByteArray("A capella");
    QTest::newRow("Trash Metal") << 144 << QByteArray("Trash Metal");
    QTest::newRow("JPop") << 146 << QByteArray("JPop");
    QTest::newRow("last") << 147 << QByteArray("Synthpop");
    QTest::newRow("past the table") << 148 << QByteArray();
    QTest::newRow("no genre") << 255 << QByteArray();
}

void TestID3v1::genreNames() {
    QFETCH(int, id);
    QFETCH(QByteArray, name);

    TID3v1 tag;
    tag.SetGenreID(std::uint8_t(id));
    QCOMPARE(bytes(tag.Genre()), name);
}

void TestID3v1::saveWritesRecordByteForByte() {
    TempDir dir;
    const std::string file = dir.write("song.mp3", audio);
    TID3v1 tag;
    tag.SetTitle("abc");
    tag.SetArtist("Art");
    tag.SetAlbum("Alb");
    tag.SetYear("2001");
    tag.SetComment("Hi");
    // A non-zero track makes the save write v1.1: the comment is cut to 28 bytes, followed by a
    // NUL and the track byte.
    tag.SetTrack(9);
    tag.SetGenreID(13);
    QVERIFY(tag.SaveTag(file));

    const std::string expected = "TAG"s              // marker
                                 + padded("abc", 30) // title, NUL-padded
                                 + padded("Art", 30) // artist
                                 + padded("Alb", 30) // album
                                 + "2001"            // year
                                 + padded("Hi", 28)  // comment
                                 + "\x00"s           // v1.1 mark
                                 + "\x09"            // track
                                 + "\x0D";           // genre
    QCOMPARE(bytes(TempDir::read(file)), bytes(audio + expected));
}

void TestID3v1::saveAndReloadTrackAndComment_data() {
    QTest::addColumn<int>("track");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("commentLength");

    QTest::newRow("track 5 keeps 28 comment characters") << 5 << 2 << 28;
    QTest::newRow("track 0 keeps all 30") << 0 << 1 << 30;
}

void TestID3v1::saveAndReloadTrackAndComment() {
    QFETCH(int, track);
    QFETCH(int, version);
    QFETCH(int, commentLength);

    TempDir dir;
    const std::string file = dir.write("song.mp3", audio);
    const std::string comment = "abcdefghijklmnopqrstuvwxyz1234";
    TID3v1 tag;
    // Track 0 lets the comment keep all 30 bytes as v1.0; any other track costs the last two.
    tag.SetTrack(std::uint8_t(track));
    tag.SetComment(comment);
    QVERIFY(tag.SaveTag(file));
    // Saving leaves the object's own comment uncut and does not mark it as existing; only a load
    // sets that.
    QCOMPARE(tag.Comment(), comment);
    QVERIFY(!tag.Exists());

    TID3v1 loaded;
    QVERIFY(loaded.LoadTag(file));
    QVERIFY(loaded.Exists());
    QCOMPARE(loaded.VersionID(), version);
    QCOMPARE(loaded.Track(), track);
    QCOMPARE(loaded.Comment(), comment.substr(0, std::size_t(commentLength)));
}

void TestID3v1::saveReplacesAndRemoveRestores() {
    TempDir dir;
    const std::string file = dir.write("song.mp3", audio);
    TID3v1 tag;
    tag.SetTitle("Once");
    QVERIFY(tag.SaveTag(file));
    tag.SetTitle("Twice");
    QVERIFY(tag.SaveTag(file));
    // The second save overwrites the first record instead of adding another, so the file grows by
    // 128 bytes only once.
    QCOMPARE(TempDir::read(file).size(), audio.size() + 128);

    TID3v1 loaded;
    QVERIFY(loaded.LoadTag(file));
    QCOMPARE(loaded.Title(), "Twice"s);

    QVERIFY(tag.RemoveTag(file));
    QCOMPARE(bytes(TempDir::read(file)), bytes(audio));
    // Removing from a file that has no record still succeeds and changes nothing.
    QVERIFY(tag.RemoveTag(file));
    QCOMPARE(bytes(TempDir::read(file)), bytes(audio));
}

void TestID3v1::shortFiles() {
    TempDir dir;
    // 19 bytes starting with TAG are too short to be a record, so RemoveTag keeps them and SaveTag
    // appends after them.
    const std::string shortAudio = "TAG and little else";
    const std::string file = dir.write("short.mp3", shortAudio);
    TID3v1 tag;
    QVERIFY(tag.RemoveTag(file));
    QCOMPARE(bytes(TempDir::read(file)), bytes(shortAudio));
    QVERIFY(tag.SaveTag(file));
    QCOMPARE(TempDir::read(file).size(), shortAudio.size() + 128);
    QVERIFY(TempDir::read(file).starts_with(shortAudio));
}

void TestID3v1::saveMakesReadOnlyFileWritable() {
    TempDir dir;
    const std::string file = dir.write("song.mp3", audio + record("Old", "", 1));
    // The file is made read-only; SaveTag must still succeed and leave the mode at 0644.
    QVERIFY(::chmod(file.c_str(), 0444) == 0);
    TID3v1 tag;
    tag.SetTitle("New");
    QVERIFY(tag.SaveTag(file));
    struct stat info {};
    QVERIFY(::stat(file.c_str(), &info) == 0);
    QCOMPARE(info.st_mode & 0777, 0644u);
    QVERIFY(tag.LoadTag(file));
    QCOMPARE(tag.Title(), "New"s);
}

void TestID3v1::saveFailsOnWhatIsNoRegularFile() {
    TempDir dir;
    TID3v1 tag;
    tag.SetTitle("x");
    // A save must not create a missing file.
    QVERIFY(!tag.SaveTag(dir.file("missing.mp3")));
    QVERIFY(!QFile::exists(QString::fromStdString(dir.file("missing.mp3"))));
    QVERIFY(!tag.SaveTag(dir.path()));
    // A FIFO is neither a folder nor a regular file: loading finds no record, and saving fails.
    QVERIFY(::mkfifo(dir.file("pipe.mp3").c_str(), 0644) == 0);
    QVERIFY(tag.LoadTag(dir.file("pipe.mp3")));
    QVERIFY(!tag.Exists());
    QVERIFY(!tag.SaveTag(dir.file("pipe.mp3")));
}

void TestID3v1::savedRecordReadByMutagen() {
    TempDir dir;
    const std::string file = dir.write("song.mp3", audio);
    TID3v1 tag;
    // The title uses 8-bit bytes beyond ASCII, which the other reader must return unchanged.
    tag.SetTitle("\xC1rv\xEDzt\xFBr\xF5");
    tag.SetArtist("Artist");
    tag.SetAlbum("Album");
    tag.SetYear("1999");
    tag.SetComment("Hi");
    tag.SetTrack(5);
    tag.SetGenreID(17);
    QVERIFY(tag.SaveTag(file));

    // mutagen shows the record as ID3v2 frames; texts as hex of their 8-bit bytes.
    QProcess mutagen;
    // The script prints the tag version and then each text frame's bytes in hex, so any changed
    // 8-bit byte shows in the output.
    mutagen.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import sys
from mutagen.id3 import ID3
tag = ID3(sys.argv[1], translate=False)
print(tag.version[:2])
for key in ('TIT2', 'TPE1', 'TALB', 'TDRC', 'TRCK', 'TCON'):
    print(key, str(tag[key]).encode('latin-1').hex())
print('COMM', tag.getall('COMM')[0].text[0])
)"),
                                                       QString::fromStdString(file)});
    // Waits up to 60 s for python3 to finish.
    QVERIFY(mutagen.waitForFinished(60000));
    QCOMPARE(mutagen.exitCode(), 0);
    const QString expected = QStringLiteral("(1, 1)\nTIT2 c17276ed7a74fb72f5\nTPE1 417274697374\n"
                                            "TALB 416c62756d\nTDRC 31393939\nTRCK 35\n"
                                            "TCON 3137\nCOMM Hi\n");
    QCOMPARE(QString::fromUtf8(mutagen.readAllStandardOutput()), expected);
}

void TestID3v1::recordWrittenById3libRead() {
    TempDir dir;
    const std::string file = dir.write("song.mp3", audio);
    // The id3v2 command writes the record here; TID3v1 must read it as v1.1 because a track is
    // given, and must name genre 17.
    QCOMPARE(
        QProcess::execute(QStringLiteral("id3v2"),
                          {QStringLiteral("-1"), QStringLiteral("-a"), QStringLiteral("Artist"),
                           QStringLiteral("-t"), QStringLiteral("Title"), QStringLiteral("-y"),
                           QStringLiteral("2001"), QStringLiteral("-T"), QStringLiteral("5"),
                           QStringLiteral("-g"), QStringLiteral("17"), QStringLiteral("-c"),
                           QStringLiteral("Hello"), QString::fromStdString(file)}),
        0);
    TID3v1 tag;
    QVERIFY(tag.LoadTag(file));
    QVERIFY(tag.Exists());
    QCOMPARE(tag.VersionID(), 2);
    QCOMPARE(tag.Title(), "Title"s);
    QCOMPARE(tag.Artist(), "Artist"s);
    QCOMPARE(tag.Year(), "2001"s);
    QCOMPARE(tag.Comment(), "Hello"s);
    QCOMPARE(tag.Track(), 5);
    QCOMPARE(tag.Genre(), "Rock"s);
    // The audio bytes in front must stay as they were.
    QCOMPARE(TempDir::read(file).substr(0, audio.size()), audio);
}

// GUILESS creates a QCoreApplication, which the APPLESS main does not.
QTEST_GUILESS_MAIN(TestID3v1)
#include "tst_id3v1.moc"
