/*
 * Tests the ID3v2 tag reader and writer end to end. Each test writes byte-exact files into a
 * temporary directory, loads them into a TID3v2, and compares field getters or the rewritten file
 * bytes. Data-driven slots build tag bytes with shared helpers, and the getters and fieldSetters
 * maps turn a field name in a data row into a call on the tag. Loading tests cover frame parsing,
 * headers, other ID3v2 versions and unreadable paths. Saving tests check exact output, syncsafe
 * sizes, which loaded frames survive a save, and tags the writer refuses, and most of them reload
 * the written file to compare every getter.
 */
#include "TagBytes.h"
#include "support/TempDir.h"
#include "tags/TID3v2.h"
#include "tags/TagText.h"

#include <QtTest>
#include <cerrno>
#include <functional>
#include <map>

using namespace std::string_literals;

namespace {

// A one-byte string holding NUL, so it can be concatenated where a char literal containing \0
// would cut the string short.
const std::string nul(1, '\0');
const std::string latin1 = nul;       // text-encoding byte 0
const std::string utf16Mark = "\x01"; // text-encoding byte 1

// The header size counts exactly the frames, and audioBytes follows so the tag is not the whole
// file.
std::string v23File(const std::string& frames) {
    return id3v2Header(3, std::uint32_t(frames.size())) + frames + audioBytes;
}

// Expected non-ASCII values go through TagText::fromUtf8, since getters return text in that
// single-byte form rather than UTF-8.
std::string cp1250(const char* utf8) {
    return TagText::fromUtf8(utf8);
}

using Getter = std::function<std::string(const TID3v2&)>;
// Turns a data row's field name into a getter, with Track rendered as decimal text so every field
// compares as a string. Being a std::map, loops over it visit names in sorted order, not the order
// listed.
const std::map<QString, Getter>& getters() {
    static const std::map<QString, Getter> all = {
        {QStringLiteral("Title"), &TID3v2::Title},
        {QStringLiteral("Artist"), &TID3v2::Artist},
        {QStringLiteral("Album"), &TID3v2::Album},
        {QStringLiteral("Track"), [](const TID3v2& t) { return std::to_string(t.Track()); }},
        {QStringLiteral("Year"), &TID3v2::Year},
        {QStringLiteral("Genre"), &TID3v2::Genre},
        {QStringLiteral("Comment"), &TID3v2::Comment},
        {QStringLiteral("Composer"), &TID3v2::Composer},
        {QStringLiteral("Encoder"), &TID3v2::Encoder},
        {QStringLiteral("Copyright"), &TID3v2::Copyright},
        {QStringLiteral("Language"), &TID3v2::Language},
        {QStringLiteral("URL"), &TID3v2::URL},
    };
    return all;
}

using Setter = std::function<void(TID3v2&, const std::string&)>;
// Only these five fields can be changed by name in saveKeepsWhatDidNotChange rows. Track text goes
// through std::stoi and is narrowed to std::uint8_t, so a non-number throws.
const std::map<QString, Setter>& fieldSetters() {
    static const std::map<QString, Setter> all = {
        {QStringLiteral("Title"), &TID3v2::SetTitle},
        {QStringLiteral("Artist"), &TID3v2::SetArtist},
        {QStringLiteral("Track"),
         [](TID3v2& t, const std::string& v) { t.SetTrack(std::uint8_t(std::stoi(v))); }},
        {QStringLiteral("Year"), &TID3v2::SetYear},
        {QStringLiteral("Comment"), &TID3v2::SetComment},
    };
    return all;
}

// Writes each UTF-16 code unit high byte first with no byte-order mark, as v2.4 encoding byte 2
// expects.
std::string utf16be(const QString& text) {
    std::string out;
    for (const QChar c : text) {
        out += char(c.unicode() >> 8);
        out += char(c.unicode() & 0xFF);
    }
    return out;
}

// Unlike v23File, this adds no audio and lets the caller pick the version and header flags.
// Callers append audioBytes themselves.
std::string tagOf(char version, const std::string& frames, char flags = 0) {
    return id3v2Header(version, std::uint32_t(frames.size()), flags) + frames;
}

// LoadTag's result is discarded, so callers check Exists and the fields instead.
TID3v2 loaded(const std::string& content) {
    TempDir dir;
    TID3v2 tag;
    [[maybe_unused]] const bool ok = tag.LoadTag(dir.write("song.mp3", content));
    return tag;
}

} // namespace

// Each slot with a _data twin runs once per row added there, and QFETCH reads that row's columns.
class TestID3v2 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void frameRules_data();
    void frameRules();
    void header_data();
    void header();
    void unreadableFiles_data();
    void unreadableFiles();
    void setters();
    void saveWritesBytes_data();
    void saveWritesBytes();
    void saveWritesSyncsafeSize();
    void saveKeepsLoadedLanguage();
    void otherVersions_data();
    void otherVersions();
    void saveKeepsWhatDidNotChange_data();
    void saveKeepsWhatDidNotChange();
    void saveRefusesTagsItCannotTakeApart_data();
    void saveRefusesTagsItCannotTakeApart();
};

void TestID3v2::frameRules_data() {
    QTest::addColumn<QByteArray>("frames");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("expected");

    auto row = [](const char* name, const std::string& frames, const char* field,
                  const std::string& expected) {
        QTest::newRow(name) << bytes(frames) << QString::fromLatin1(field) << bytes(expected);
    };
    // Trimming strips space, tab, the 0x01 control byte and the NUL terminator from both ends.
    row("trimmed text", frame("TIT2", latin1 + " \tTitle \x01" + nul), "Title", "Title");
    // "\0A\0b" is read as big-endian pairs, giving "Ab".
    row("encoding byte 1 without a mark is big-endian", frame("TPE1", utf16Mark + "\0A\0b"s),
        "Artist", "Ab");
    row("UTF-16 text", frame("TALB", utf16Mark + utf16(QStringLiteral("Árvíztűrő")) + "\0\0"s),
        "Album", cp1250("Árvíztűrő"));
    // A character with no single-byte form becomes '?', so "a日b" reads as "a?b".
    row("UTF-16 character outside Windows-1250",
        frame("TCOM", utf16Mark + utf16(QStringLiteral("a日b"))), "Composer", "a?b");
    // A NUL between characters survives, because trimming only acts at the ends, so the compared
    // value is five bytes.
    row("NUL inside a text is kept", frame("TENC", latin1 + "ab\0cd"s), "Encoder", "ab\0cd"s);
    row("copyright", frame("TCOP", latin1 + "(C) 2001"), "Copyright", "(C) 2001");
    row("language", frame("TLAN", latin1 + "hun"), "Language", "hun");
    row("year", frame("TYER", latin1 + "1999"), "Year", "1999");

    // Track is the number before '/', and 12 after it is ignored.
    row("track 7/12", frame("TRCK", latin1 + "7/12"), "Track", "7");
    // Only the whole text is trimmed, not the part before '/', so "7 " fails to parse and Track is
    // 0. Any leftover character after the number does the same, as "12a" shows.
    row("track 7 / 12", frame("TRCK", latin1 + "7 / 12"), "Track", "0");
    row("track /12", frame("TRCK", latin1 + "/12"), "Track", "0");
    row("track empty", frame("TRCK", latin1), "Track", "0");
    // The number is cut to its low byte: 300 - 256 = 44, and -1 wraps to 255.
    row("track 300 keeps its low byte", frame("TRCK", latin1 + "300"), "Track", "44");
    row("track trimmed", frame("TRCK", latin1 + " 12 "), "Track", "12");
    // The prefixes $, 0x and x select hexadecimal: $1F = 31, 0x10 = 16 before the slash, and x0a =
    // 10.
    row("track hexadecimal $", frame("TRCK", latin1 + "$1F"), "Track", "31");
    row("track hexadecimal 0x", frame("TRCK", latin1 + "0x10/20"), "Track", "16");
    row("track hexadecimal x", frame("TRCK", latin1 + "x0a"), "Track", "10");
    row("track negative", frame("TRCK", latin1 + "-1"), "Track", "255");
    row("track with a sign", frame("TRCK", latin1 + "+5"), "Track", "5");
    row("track with letters after", frame("TRCK", latin1 + "12a"), "Track", "0");
    // 4294967301 is 2^32 + 5, yet Track is 0 rather than 5, so a value past 32 bits counts as a
    // failed parse.
    row("track beyond 32 bits", frame("TRCK", latin1 + "4294967301"), "Track", "0");
    row("track UTF-16", frame("TRCK", utf16Mark + utf16(QStringLiteral("7/12"))), "Track", "7");

    // Genre keeps only what follows the last ')', untrimmed when a bracket is present. "(17) Rock"
    // keeps its leading space, "(17)" alone gives an empty genre, and numeric codes are not turned
    // into names.
    row("genre (17)Rock", frame("TCON", latin1 + "(17)Rock"), "Genre", "Rock");
    row("genre (17)", frame("TCON", latin1 + "(17)"), "Genre", "");
    row("genre (17) Rock", frame("TCON", latin1 + "(17) Rock"), "Genre", " Rock");
    row("genre after the last bracket", frame("TCON", latin1 + "(17)(79)Hard"), "Genre", "Hard");
    row("genre plain", frame("TCON", latin1 + " Rock "), "Genre", "Rock");
    row("genre UTF-16", frame("TCON", utf16Mark + utf16(QStringLiteral("(17)Rock"))), "Genre",
        "Rock");

    // COMM data is the encoding byte, a three-byte language, a NUL-terminated description, then
    // the text. Only the text is returned, trimmed.
    row("comment with language and description",
        frame("COMM", latin1 + "eng" + "d" + nul + " Text "), "Comment", "Text");
    row("comment without description", frame("COMM", latin1 + "eng" + nul + "Text"), "Comment",
        "Text");
    // With no NUL after the language, "Text" is taken as description and Comment reads empty.
    row("comment without terminator ends at the buffer's NUL padding",
        frame("COMM", latin1 + "engText"), "Comment", "");
    // In UTF-16 the description ends at a two-byte NUL, which separates it from the text.
    row("comment UTF-16",
        frame("COMM", utf16Mark + "hun" + utf16(QStringLiteral("leírás")) + "\0\0"s +
                          utf16(QStringLiteral("Szöveg ő"))),
        "Comment", cp1250("Szöveg ő"));

    // The WXXX URL follows the description's terminator and stays single-byte even when the
    // description is UTF-16.
    row("link with empty description", frame("WXXX", latin1 + nul + "http://a.hu"), "URL",
        "http://a.hu");
    row("link with description", frame("WXXX", latin1 + "home" + nul + "http://a.hu"), "URL",
        "http://a.hu");
    row("link with UTF-16 description",
        frame("WXXX", utf16Mark + utf16(QStringLiteral("honlap")) + "\0\0"s + "http://a.hu" + nul),
        "URL", "http://a.hu");

    // Frames are applied in file order, so a later duplicate overwrites the earlier value.
    row("last of two equal frames wins",
        frame("TIT2", latin1 + "First") + frame("TIT2", latin1 + "Second"), "Title", "Second");
    row("unknown frames are skipped",
        frame("TXXX", latin1 + "x" + nul + "y") + frame("TIT2", latin1 + "Title"), "Title",
        "Title");
    // IDs compare case-sensitively, and "Tit2" is skipped like any unknown frame.
    row("frame IDs match byte for byte", frame("Tit2", latin1 + "Title"), "Title", "");
    // A 300-byte frame (encoding byte plus 299 x) is cut to 249 characters of Title. The scan
    // still steps over the frame's full size to find TPE1.
    row("a long frame keeps 249 characters and the next is found",
        frame("TIT2", latin1 + std::string(299, 'x')) + frame("TPE1", latin1 + "Next"), "Title",
        std::string(249, 'x'));
    row("the frame after a long one",
        frame("TIT2", latin1 + std::string(299, 'x')) + frame("TPE1", latin1 + "Next"), "Artist",
        "Next");
    // 200 UTF-16 characters yield only 123, fewer than the 249 a single-byte frame keeps.
    row("a long UTF-16 frame keeps what fits the buffer",
        frame("TIT2", utf16Mark + utf16(QString(200, QLatin1Char('y')))), "Title",
        std::string(123, 'y'));
    // Ten zero bytes after a frame end the scan, so the TPE1 after them is never read.
    row("padding ends the scan",
        frame("TIT2", latin1 + "Title") + std::string(10, '\0') + frame("TPE1", latin1 + "Late"),
        "Artist", "");
    // Unlike "Tit2", an ID starting with a lower-case letter stops the scan instead of being
    // skipped.
    row("a lower-case frame ID ends the scan",
        frame("tit2", latin1 + "x") + frame("TPE1", latin1 + "Late"), "Artist", "");
    // The size field claims far more than the file holds. frameRules gives this row a header size
    // that covers the audio too, and Title keeps everything up to the end of the file, audio
    // included.
    row("a frame claiming more than the file keeps what is there",
        "TIT2"s + "\x7F\xFF\xFF\xFF" + "\0\0"s + latin1 + "Short", "Title", "Short" + audioBytes);
}

void TestID3v2::frameRules() {
    QFETCH(QByteArray, frames);
    QFETCH(QString, field);
    QFETCH(QByteArray, expected);

    const std::string framesText = frames.toStdString();
    // The tag claims exactly its frames, except where a frame claims more than the file.
    const std::string content =
        QByteArray(QTest::currentDataTag()).contains("more than the file")
            ? id3v2Header(3, std::uint32_t(framesText.size() + audioBytes.size())) + framesText +
                  audioBytes
            : v23File(framesText);
    const TID3v2 tag = loaded(content);
    QVERIFY(tag.Exists());
    QCOMPARE(tag.VersionID(), 3);
    // at() throws for a name missing from getters, so every row's field must be listed there.
    QCOMPARE(bytes(getters().at(field)(tag)), expected);
}

void TestID3v2::header_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("title");

    const std::string title = frame("TIT2", latin1 + "Title");
    // Size counts the ten-byte header plus the frames.
    const int titleTag = int(10 + title.size());
    QTest::newRow("v2.3") << bytes(v23File(title)) << true << 3 << titleTag << QByteArray("Title");
    QTest::newRow("v2.4") << bytes(id3v2Header(4, std::uint32_t(title.size())) + title + audioBytes)
                          << true << 4 << titleTag << QByteArray("Title");
    // A v2.2 frame has a three-character ID and a three-byte size. Its six header bytes plus the
    // encoding byte and "Title" make 12, so Size is 10 + 12 = 22.
    QTest::newRow("v2.2") << bytes(id3v2Header(2, 12) + "TT2\0\0\x06\0Title"s + audioBytes) << true
                          << 2 << 22 << QByteArray("Title");
    // Version 5 is reported and sized, but no frames are read from it, so Title stays empty.
    QTest::newRow("v2.5 is recognised, not read")
        << bytes(id3v2Header(5, std::uint32_t(title.size())) + title + audioBytes) << true << 5
        << titleTag << QByteArray();
    // A claimed size of 100000 runs past the end of the file, so Size is 0 and no frames are read,
    // yet Exists stays true.
    QTest::newRow("size past the end counts as 0")
        << bytes(id3v2Header(3, 100000) + title + audioBytes) << true << 3 << 0 << QByteArray();
    // The last size byte 0x80 has its high bit set and is added as 128, not masked to seven bits,
    // giving Size 138. The 200 zero bytes make the file long enough for that.
    QTest::newRow("size bytes taken whole")
        << bytes("ID3\x03\0\0\0\0\0\x80"s + title + std::string(200, '\0')) << true << 3 << 138
        << QByteArray("Title");
    // With no audio after it, a tag that ends exactly at the end of the file is still read.
    QTest::newRow("tag covering the whole file")
        << bytes(id3v2Header(3, std::uint32_t(title.size())) + title) << true << 3 << titleTag
        << QByteArray("Title");
    // A size of 0 means no frames, but Size still counts the ten header bytes.
    QTest::newRow("empty tag") << bytes(id3v2Header(3, 0) + audioBytes) << true << 3 << 10
                               << QByteArray();
    // The marker must be upper-case.
    QTest::newRow("no marker") << bytes("id3\x03\0\0\0\0\0\x0A"s + title) << false << 0 << 0
                               << QByteArray();
    // Without a marker LoadTag still returns true, but Exists is false and version and size are 0.
    QTest::newRow("ten bytes of audio")
        << bytes(audioBytes.substr(0, 10)) << false << 0 << 0 << QByteArray();
}

// LoadTag must return true for every row, and the stale title checks that loading replaces fields
// set before it.
void TestID3v2::header() {
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    QFETCH(int, version);
    QFETCH(int, size);
    QFETCH(QByteArray, title);

    TempDir dir;
    TID3v2 tag;
    tag.SetTitle("stale");
    QVERIFY(tag.LoadTag(dir.write("song.mp3", content.toStdString())));
    QCOMPARE(tag.Exists(), exists);
    QCOMPARE(tag.VersionID(), version);
    QCOMPARE(tag.Size(), size);
    QCOMPARE(bytes(tag.Title()), title);
}

void TestID3v2::unreadableFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("isFolder");

    // A header one byte short, an empty file, a missing path and a folder must all fail.
    QTest::newRow("nine bytes") << QByteArray("ID3\x03\0\0\0\0\0", 9) << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("folder") << QByteArray() << true;
}

void TestID3v2::unreadableFiles() {
    QFETCH(QByteArray, content);
    QFETCH(bool, isFolder);

    TempDir dir;
    const std::string file = oddFile(dir, content, isFolder);
    TID3v2 tag;
    tag.SetTitle("stale");
    // For each such path, load, save and remove all return false, and the failed load still clears
    // the stale title.
    QVERIFY(!tag.LoadTag(file));
    QVERIFY(!tag.Exists());
    QVERIFY(tag.Title().empty());
    QVERIFY(!tag.SaveTag(file));
    QVERIFY(!tag.RemoveTag(file));
}

// Setters trim as loading does: spaces, tabs, CR, LF, NUL and 0x01 go from either end.
void TestID3v2::setters() {
    TID3v2 tag;
    tag.SetTitle(" \0\tTitle \r\n"s);
    tag.SetURL("  http://a.hu\x01");
    QCOMPARE(tag.Title(), "Title"s);
    QCOMPARE(tag.URL(), "http://a.hu"s);
}

// Each row is the exact tag SaveTag must put before audioBytes. Empty fields get no frame, so the
// first row is a bare header of size 0.
void TestID3v2::saveWritesBytes_data() {
    QTest::addColumn<QByteArray>("expectedTag");

    QTest::newRow("every field empty") << bytes("ID3"s                    // marker
                                                + "\x03\x00"s             // version 3.0
                                                + "\x00"s                 // flags
                                                + "\x00\x00\x00\x00"s);   // size
    QTest::newRow("three-character title") << bytes("ID3"s                // marker
                                                    + "\x03\x00"s         // version 3.0
                                                    + "\x00"s             // flags
                                                    + "\x00\x00\x00\x0E"s // size 14
                                                    + "TIT2"              // frame ID
                                                    + "\x00\x00\x00\x04"s // data size
                                                    + "\x00\x00"s         // flags
                                                    + "\x00"s             // text encoding
                                                    + "abc");             // text
    // The frame sizes add to 160, each being ten header bytes plus its data. For example, COMM is
    // 10 + 1 + 3 + 1 + 2 = 17 and WXXX is 10 + 1 + 1 + 11 = 23.
    QTest::newRow("every field") << bytes(
        "ID3"s + "\x03\x00\x00"s // marker, version 3.0, flags
        + "\x00\x00\x01\x20"s    // size 160, 7 bits per byte
        + frame("TIT2", latin1 + "T") + frame("TPE1", latin1 + "Ar") +
        frame("TALB", latin1 + "Al") + frame("TRCK", latin1 + "12") +
        frame("TYER", latin1 + "1999") + frame("TCON", latin1 + "Rock") +
        frame("COMM", latin1 + "eng" + nul + "Hi") + frame("TCOM", latin1 + "Co") +
        frame("TENC", latin1 + "En") + frame("TCOP", latin1 + "Cp") +
        frame("WXXX", latin1 + nul + "http://a.hu"));
}

void TestID3v2::saveWritesBytes() {
    QFETCH(QByteArray, expectedTag);

    TempDir dir;
    const std::string file = dir.write("song.mp3", audioBytes);
    TID3v2 tag;
    // The setters run in the reverse of the written frame order, so the order in the file is fixed
    // by the writer, not by call order.
    if (QByteArray(QTest::currentDataTag()) == "three-character title") {
        tag.SetTitle("abc");
    } else if (QByteArray(QTest::currentDataTag()) == "every field") {
        tag.SetURL("http://a.hu");
        tag.SetCopyright("Cp");
        tag.SetEncoder("En");
        tag.SetComposer("Co");
        tag.SetComment("Hi");
        tag.SetGenre("Rock");
        tag.SetYear("1999");
        tag.SetTrack(12);
        tag.SetAlbum("Al");
        tag.SetArtist("Ar");
        tag.SetTitle("T");
    }
    QVERIFY(tag.SaveTag(file));
    // SaveTag puts the tag in front of the audio already in the file.
    QCOMPARE(bytes(TempDir::read(file)), expectedTag + bytes(audioBytes));

    TID3v2 back;
    QVERIFY(back.LoadTag(file));
    QVERIFY(back.Exists());
    QCOMPARE(back.VersionID(), 3);
    // The reloaded Size equals the whole expected tag, header included.
    QCOMPARE(back.Size(), expectedTag.size());
    // Round trip: every getter of the reloaded tag must match the tag that was saved.
    for (const auto& [name, get] : getters())
        QCOMPARE(bytes(get(back)), bytes(get(tag)));
}

void TestID3v2::saveWritesSyncsafeSize() {
    TempDir dir;
    const std::string file = dir.write("song.mp3", audioBytes);
    TID3v2 tag;
    // 19989 characters plus the encoding byte and the ten-byte frame header make 20000 tag bytes.
    tag.SetTitle(std::string(20000 - 11, 't'));
    QVERIFY(tag.SaveTag(file));
    // Syncsafe size: 0x01 << 14 + 0x1C << 7 + 0x20 = 16384 + 3584 + 32 = 20000, so Size reads back
    // as 20010 and Title as 249 characters.
    QCOMPARE(bytes(TempDir::read(file).substr(6, 4)), QByteArray("\x00\x01\x1C\x20", 4));
    TID3v2 back;
    QVERIFY(back.LoadTag(file));
    QCOMPARE(back.Size(), 20010);
    QCOMPARE(back.Title(), std::string(249, 't'));
}

// Language is only loaded, never set, yet the save writes it back after the new TIT2: 14 + 14 = 28
// bytes.
void TestID3v2::saveKeepsLoadedLanguage() {
    TempDir dir;
    const std::string file =
        dir.write("song.mp3", v23File(frame("TLAN", latin1 + "hun") + frame("TIT2", latin1 + "x")));
    TID3v2 tag;
    QVERIFY(tag.LoadTag(file));
    tag.SetTitle("New");
    QVERIFY(tag.SaveTag(file));
    QCOMPARE(bytes(TempDir::read(file)), bytes(id3v2Header(3, 28) + frame("TIT2", latin1 + "New") +
                                               frame("TLAN", latin1 + "hun") + audioBytes));
}

void TestID3v2::otherVersions_data() {
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("expected");

    auto row = [](const char* name, const std::string& tag, const char* field,
                  const std::string& expected) {
        QTest::newRow(name) << bytes(tag) << QString::fromLatin1(field) << bytes(expected);
    };
    // Encoding byte 3 is UTF-8, which only v2.4 defines.
    const std::string utf8 = "\x03";
    const std::string next = frame24("TPE1", latin1 + "Next");

    row("v2.2 title", tagOf(2, frame22("TT2", latin1 + "Title")), "Title", "Title");
    row("v2.2 comment", tagOf(2, frame22("COM", latin1 + "eng" + nul + "Text")), "Comment", "Text");
    row("v2.2 track", tagOf(2, frame22("TRK", latin1 + "7/12")), "Track", "7");
    row("v2.2 UTF-16", tagOf(2, frame22("TP1", utf16Mark + utf16(QStringLiteral("Ő és ű")))),
        "Artist", cp1250("Ő és ű"));

    // TPE1 must be found after a 201-byte frame whether its size is syncsafe or written with 8
    // bits per byte. In the latter case the last size byte 0xC9 has its high bit set.
    row("v2.4 sizes of four 7-bit bytes",
        tagOf(4, frame24("TIT2", latin1 + std::string(200, 'x')) + next), "Artist", "Next");
    row("v2.4 plain sizes some writers put",
        tagOf(4, "TIT2"s + bigEndian(201, 8) + "\0\0"s + latin1 + std::string(200, 'x') + next),
        "Artist", "Next");
    row("v2.4 UTF-8", tagOf(4, frame24("TIT2", utf8 + "Árvíztűrő")), "Title", cp1250("Árvíztűrő"));
    row("v2.4 UTF-16 big-endian",
        tagOf(4, frame24("TIT2", std::string("\x02").append(utf16be(QStringLiteral("ő"))))),
        "Title", cp1250("ő"));
    // Several NUL-separated v2.4 values are joined with '/', and the final NUL is dropped.
    row("v2.4 several values", tagOf(4, frame24("TPE1", utf8 + "A" + nul + "B" + nul)), "Artist",
        "A/B");
    row("v2.4 UTF-8 comment", tagOf(4, frame24("COMM", utf8 + "hun" + "d" + nul + "Ő")), "Comment",
        cp1250("Ő"));
    // Only the first four characters of TDRC become Year.
    row("v2.4 recording time gives the year",
        tagOf(4, frame24("TDRC", latin1 + "2004-05-06T10:20")), "Year", "2004");
    // Unsynchronisation, by frame flag 0x0002 or tag flag 0x80, removes the zero inserted after
    // 0xFF.
    row("v2.4 unsynchronised frame", tagOf(4, frame24("TIT2", latin1 + "a\xFF\x00\xE9"s, 0x0002)),
        "Title", "a\xFF\xE9");
    row("v2.4 unsynchronised tag", tagOf(4, frame24("TIT2", latin1 + "a\xFF\x00\xE9"s), '\x80'),
        "Title", "a\xFF\xE9");
    // Frame flag 0x0001 puts a four-byte data length (6, for the encoding byte plus "Title")
    // before the data, and it is skipped rather than read as text.
    row("v2.4 data length", tagOf(4, frame24("TIT2", bigEndian(6, 7) + latin1 + "Title", 0x0001)),
        "Title", "Title");
    // Flags 0x0008 and 0x0001 mark a compressed frame with a data length, and its contents are not
    // read as Title.
    row("v2.4 compressed frame is not read, the next is",
        tagOf(4, frame24("TIT2", bigEndian(99, 7) + "x\x9c", 0x0009) + next), "Title", "");
    row("v2.4 extended header",
        tagOf(4,
              bigEndian(6, 7) // extended header size, itself included
                  + "\x01"s   // one flag byte
                  + "\x00"s   // flags
                  + frame24("TIT2", latin1 + "Title"),
              '\x40'),
        "Title", "Title");

    row("v2.3 extended header",
        tagOf(3,
              bigEndian(6, 8)           // extended header size, without these 4 bytes
                  + "\x00\x00"s         // flags
                  + "\x00\x00\x00\x00"s // padding size
                  + frame("TIT2", latin1 + "Title"),
              '\x40'),
        "Title", "Title");
    // A 255-byte frame: its size byte 0xFF is followed by a zero, which unsynchronisation marks.
    row("v2.3 unsynchronised tag",
        tagOf(3,
              "TIT2"s + "\0\0\0\xFF\0"s + "\0\0"s + latin1 + std::string(254, 't') +
                  frame("TPE1", latin1 + "Next"),
              '\x80'),
        "Artist", "Next");
    // Grouping flag 0x0020 puts one group byte before the data, counted in the size: 1 + 1 + 5 =
    // 7.
    row("v2.3 frame with a group",
        tagOf(3, "TIT2"s + bigEndian(7, 8) + "\x00\x20"s + "\x05" + latin1 + "Title"), "Title",
        "Title");
}

void TestID3v2::otherVersions() {
    QFETCH(QByteArray, tag);
    QFETCH(QString, field);
    QFETCH(QByteArray, expected);

    const TID3v2 loadedTag = loaded(tag.toStdString() + audioBytes);
    QVERIFY(loadedTag.Exists());
    QCOMPARE(bytes(getters().at(field)(loadedTag)), expected);
}

// Each row loads a tag, applies one "Field=value" change or none, saves, and expects exactly these
// v2.3 frames.
void TestID3v2::saveKeepsWhatDidNotChange_data() {
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QByteArray>("expected");

    auto row = [](const char* name, const std::string& tag, const char* change,
                  const std::string& expectedFrames) {
        QTest::newRow(name) << bytes(tag) << QString::fromUtf8(change)
                            << bytes(tagOf(3, expectedFrames));
    };
    const std::string picture =
        frame("APIC", latin1 + "image/png" + nul + "\x03" + nul + "PNG\x89");
    const std::string priv = frame("PRIV", "owner" + nul + "\x01\x02");
    const std::string comment = [] {
        return frame("COMM", utf16Mark + "hun" + utf16(QStringLiteral("leírás")) + "\0\0"s +
                                 utf16(QStringLiteral("Szöveg")));
    }();
    const std::string japanese = frame("TIT2", utf16Mark + utf16(QStringLiteral("日本")));

    // APIC and PRIV have no field, and they follow the field frames unchanged.
    row("frames not shown are carried after the fields",
        tagOf(3, frame("TIT2", latin1 + "Old") + picture + priv), "Title=New",
        frame("TIT2", latin1 + "New") + picture + priv);
    // Frames whose reading equals the field keep their bytes: the UTF-16 TIT2, "7/12" rather than
    // "7", and "(17)" although Genre reads empty. The new TYER goes in field order between TRCK
    // and TCON.
    row("fields that read the same keep their frames",
        tagOf(3,
              japanese + frame("TRCK", latin1 + "7/12") + frame("TCON", latin1 + "(17)") + comment),
        "Year=1999",
        japanese + frame("TRCK", latin1 + "7/12") + frame("TYER", latin1 + "1999") +
            frame("TCON", latin1 + "(17)") + comment);
    // Éva has a single-byte form and is written with encoding byte 0. Ő has none, so it goes out
    // with encoding byte 1.
    row("a text ISO-8859-1 also has is written as it is", tagOf(3, ""), "Title=Éva",
        frame("TIT2", latin1 + cp1250("Éva")));
    row("any other text is written in UTF-16", tagOf(3, ""), "Title=Ő",
        frame("TIT2", utf16Mark + "\xFF\xFE\x50\x01"));
    // A new comment gets language "eng" and an empty description that still carries its own mark
    // and terminator.
    row("a comment in UTF-16", tagOf(3, ""), "Comment=ő",
        frame("COMM", utf16Mark + "eng" + "\xFF\xFE\0\0"s + "\xFF\xFE\x51\x01"));
    // Comment reads from the last COMM, and only that frame is replaced, by one with an empty
    // description. The earlier COMM stays.
    row("a changed comment replaces the one it was read from, the others stay",
        tagOf(3, frame("COMM", latin1 + "eng" + "a" + nul + "First") +
                     frame("COMM", latin1 + "eng" + "b" + nul + "Second")),
        "Comment=New",
        frame("COMM", latin1 + "eng" + "a" + nul + "First") +
            frame("COMM", latin1 + "eng" + nul + "New"));
    // Clearing Title drops both TIT2 frames, since each reads as the title, while PRIV stays.
    row("a cleared field takes every frame that reads as it",
        tagOf(3, frame("TIT2", latin1 + "A") + frame("TIT2", latin1 + "B") + priv), "Title=", priv);
    // A v2.4 tag is rewritten as v2.3. UTF-8 becomes UTF-16, several values become "A/B", and TDRC
    // splits into TYER, TDAT 0605 (day then month) and TIME 1020.
    row("v2.4 frames in their v2.3 form",
        tagOf(4, frame24("TXXX", "\x03"s + "gain" + nul + "-6 dB") +
                     frame24("TPE1", "\x03"s + "A" + nul + "B") +
                     frame24("TDRC", latin1 + "2004-05-06T10:20")),
        "Title=New",
        frame("TIT2", latin1 + "New") + frame("TPE1", utf16Mark + utf16(QStringLiteral("A/B"))) +
            frame("TYER", latin1 + "2004") +
            frame("TXXX", utf16Mark + utf16(QStringLiteral("gain")) + "\0\0"s +
                              utf16(QStringLiteral("-6 dB"))) +
            frame("TDAT", latin1 + "0605") + frame("TIME", latin1 + "1020"));
    // The v2.4 numeric genre 17 becomes "(17)", and the values after it are joined with '/'.
    row("v2.4 genres in their v2.3 form",
        tagOf(4, frame24("TCON", latin1 + "17" + nul + "Pop" + nul + "Live")), "Title=x",
        frame("TIT2", latin1 + "x") + frame("TCON", latin1 + "(17)Pop/Live"));
    // The v2.4 flags 0x4049 (tag alter preservation, grouping, compression, data length) become
    // 0x80A0 in v2.3. The group byte 0x07 moves after a four-byte decompressed size of 3, giving a
    // size of 4 + 1 + 3 = 8.
    row("v2.4 frame flags in their v2.3 form",
        tagOf(4,
              frame24("PRIV", std::string("\x07").append(bigEndian(3, 7)).append("abc"), 0x4049)),
        "", "PRIV"s + bigEndian(8, 8) + "\x80\xA0"s + bigEndian(3, 8) + "\x07" + "abc");
    // The v2.2 PIC image format "PNG" becomes the APIC MIME type "image/png".
    row("v2.2 picture as APIC",
        tagOf(2, frame22("TT2", latin1 + "T") +
                     frame22("PIC", latin1 + "PNG" + "\x03" + "d" + nul + "PNG\x89")),
        "",
        frame("TIT2", latin1 + "T") +
            frame("APIC", latin1 + "image/png" + nul + "\x03" + "d" + nul + "PNG\x89"));
    // A COMM too short to hold a language is carried over unchanged.
    row("a comment shorter than its language is kept", tagOf(3, frame("COMM", latin1 + "e")),
        "Title=New", frame("TIT2", latin1 + "New") + frame("COMM", latin1 + "e"));
    // Bytes after the last frame, here two zeros and "junk", are carried into the new tag.
    row("what follows the frames is kept", tagOf(3, frame("TIT2", latin1 + "x") + "\0\0junk"s),
        "Title=y", frame("TIT2", latin1 + "y") + "\0\0junk"s);
}

void TestID3v2::saveKeepsWhatDidNotChange() {
    QFETCH(QByteArray, tag);
    QFETCH(QString, change);
    QFETCH(QByteArray, expected);

    TempDir dir;
    const std::string file = dir.write("song.mp3", tag.toStdString() + audioBytes);
    TID3v2 edited;
    QVERIFY(edited.LoadTag(file));
    // The value after '=' is converted by TagText::fromUtf8 as the expected values are, and the
    // text before it picks the setter.
    if (!change.isEmpty())
        fieldSetters().at(change.section(QLatin1Char('='), 0, 0))(
            edited, TagText::fromUtf8(change.section(QLatin1Char('='), 1).toStdString()));
    QVERIFY(edited.SaveTag(file));
    QCOMPARE(bytes(TempDir::read(file)), expected + bytes(audioBytes));

    // What was saved reads back as the fields that were saved.
    TID3v2 back;
    QVERIFY(back.LoadTag(file));
    for (const auto& [name, get] : getters())
        QCOMPARE(bytes(get(back)), bytes(get(edited)));
}

// These rows are tags that load but that SaveTag cannot rebuild.
void TestID3v2::saveRefusesTagsItCannotTakeApart_data() {
    QTest::addColumn<QByteArray>("tag");

    const std::string title = frame("TIT2", latin1 + "Title");
    QTest::newRow("unknown version") << bytes(tagOf(5, title));
    // A 0x7FFF-byte extended header cannot fit in a tag of 6 + 15 bytes.
    QTest::newRow("extended header larger than the tag")
        << bytes(tagOf(3, bigEndian(0x7FFF, 8) + title, '\x40'));
    // The last size byte 0x86 has its high bit set, which a v2.4 extended header size may not
    // have.
    QTest::newRow("v2.4 extended header size not of 7-bit bytes")
        << bytes(tagOf(4, "\0\0\0\x86"s + "\x01\x00"s + title, '\x40'));
    // In a v2.2 header, flag 0x40 marks the whole tag as compressed.
    QTest::newRow("compressed v2.2 tag") << bytes(tagOf(2, title, '\x40'));
}

void TestID3v2::saveRefusesTagsItCannotTakeApart() {
    QFETCH(QByteArray, tag);

    TempDir dir;
    const std::string content = tag.toStdString() + audioBytes;
    const std::string file = dir.write("song.mp3", content);
    TID3v2 edited;
    QVERIFY(edited.LoadTag(file));
    QVERIFY(edited.Exists());
    QVERIFY(edited.Title().empty());
    edited.SetTitle("New");
    // errno is cleared so that the check below shows SaveTag itself set EBADMSG.
    errno = 0;
    QVERIFY(!edited.SaveTag(file));
    QCOMPARE(errno, EBADMSG);
    // A refused save must leave the file byte for byte as it was.
    QVERIFY(TempDir::read(file) == content);
    // Removing it is what the user asks for, understood or not.
    QVERIFY(edited.RemoveTag(file));
    // RemoveTag drops the whole tag, leaving only the audio.
    QCOMPARE(bytes(TempDir::read(file)), bytes(audioBytes));
}

// Runs without a GUI. The moc include is needed because Q_OBJECT is declared in this .cpp.
QTEST_GUILESS_MAIN(TestID3v2)
#include "tst_id3v2.moc"
