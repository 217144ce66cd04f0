/*
 * Unit tests for TID3v2 that write hand-built tag bytes into a temporary MP3 file, load it and
 * compare one field per row, and that save tags and compare the exact bytes written. Frames,
 * headers and audio come from the TagBytes.h helpers, and each row names its getter through
 * getters(). Expected texts go through TagText::fromUtf8, so they are in the same 8-bit form the
 * getters return. The saving tests reload what they wrote, so every field must survive a round
 * trip.
 */
#include "TagBytes.h"
#include "support/TempDir.h"
#include "tags/TID3v2.h"
#include "tags/TagText.h"

#include <QtTest>
#include <functional>
#include <map>

using namespace std::string_literals;

namespace {

// Used where a row needs a terminator byte inside a literal; a plain "\0" would end the C string
// early.
const std::string nul(1, '\0');
const std::string latin1 = nul;       // text-encoding byte 0
const std::string utf16Mark = "\x01"; // text-encoding byte 1

// Wraps frames in a version 3 header whose size claims exactly the frame bytes, so the audio lies
// outside the tag.
std::string v23File(const std::string& frames) {
    return id3v2Header(3, std::uint32_t(frames.size())) + frames + audioBytes;
}

std::string cp1250(const char* utf8) {
    return TagText::fromUtf8(utf8);
}

using Getter = std::function<std::string(const TID3v2&)>;
// Maps a row's field name to its getter; Track is turned into decimal text so every field compares
// as bytes. Built once, on first use.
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

// The file and its folder are removed when dir goes out of scope, so the returned tag keeps the
// loaded fields but no file remains. LoadTag's result is ignored; callers check Exists() instead.
TID3v2 loaded(const std::string& content) {
    TempDir dir;
    TID3v2 tag;
    [[maybe_unused]] const bool ok = tag.LoadTag(dir.write("song.mp3", content));
    return tag;
}

} // namespace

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
};

void TestID3v2::frameRules_data() {
    QTest::addColumn<QByteArray>("frames");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("expected");

    auto row = [](const char* name, const std::string& frames, const char* field,
                  const std::string& expected) {
        QTest::newRow(name) << bytes(frames) << QString::fromLatin1(field) << bytes(expected);
    };
    // Spaces, tabs and control characters are stripped from both ends, and the terminating NUL
    // goes too.
    row("trimmed text", frame("TIT2", latin1 + " \tTitle \x01" + nul), "Title", "Title");
    // With encoding 1 and no byte-order mark, the two-byte letters are read high byte first:
    // 0,'A',0,'b' gives "Ab".
    row("encoding byte 1 without a mark is big-endian", frame("TPE1", utf16Mark + "\0A\0b"s),
        "Artist", "Ab");
    row("UTF-16 text", frame("TALB", utf16Mark + utf16(QStringLiteral("Árvíztűrő")) + "\0\0"s),
        "Album", cp1250("Árvíztűrő"));
    row("UTF-16 character outside Windows-1250",
        frame("TCOM", utf16Mark + utf16(QStringLiteral("a日b"))), "Composer", "a?b");
    row("NUL inside a text is kept", frame("TENC", latin1 + "ab\0cd"s), "Encoder", "ab\0cd"s);
    row("copyright", frame("TCOP", latin1 + "(C) 2001"), "Copyright", "(C) 2001");
    row("language", frame("TLAN", latin1 + "hun"), "Language", "hun");
    row("year", frame("TYER", latin1 + "1999"), "Year", "1999");

    // Track reads the part before any slash as a whole number, optionally signed or hexadecimal; a
    // part that does not convert entirely, such as "7 " or "12a", gives 0.
    row("track 7/12", frame("TRCK", latin1 + "7/12"), "Track", "7");
    row("track 7 / 12", frame("TRCK", latin1 + "7 / 12"), "Track", "0");
    row("track /12", frame("TRCK", latin1 + "/12"), "Track", "0");
    row("track empty", frame("TRCK", latin1), "Track", "0");
    // The number is kept to its low byte: 300 - 256 = 44, and -1 becomes 255.
    row("track 300 keeps its low byte", frame("TRCK", latin1 + "300"), "Track", "44");
    row("track trimmed", frame("TRCK", latin1 + " 12 "), "Track", "12");
    row("track hexadecimal $", frame("TRCK", latin1 + "$1F"), "Track", "31");
    row("track hexadecimal 0x", frame("TRCK", latin1 + "0x10/20"), "Track", "16");
    row("track hexadecimal x", frame("TRCK", latin1 + "x0a"), "Track", "10");
    row("track negative", frame("TRCK", latin1 + "-1"), "Track", "255");
    row("track with a sign", frame("TRCK", latin1 + "+5"), "Track", "5");
    row("track with letters after", frame("TRCK", latin1 + "12a"), "Track", "0");
    // 4294967301 is 2^32 + 5; a value that overflows 32 bits reads as 0 rather than wrapping to 5.
    row("track beyond 32 bits", frame("TRCK", latin1 + "4294967301"), "Track", "0");
    row("track UTF-16", frame("TRCK", utf16Mark + utf16(QStringLiteral("7/12"))), "Track", "7");

    // The text is trimmed before the cut after the last closing bracket, so "(17) Rock" keeps its
    // inner space while " Rock " becomes "Rock".
    row("genre (17)Rock", frame("TCON", latin1 + "(17)Rock"), "Genre", "Rock");
    row("genre (17)", frame("TCON", latin1 + "(17)"), "Genre", "");
    row("genre (17) Rock", frame("TCON", latin1 + "(17) Rock"), "Genre", " Rock");
    row("genre after the last bracket", frame("TCON", latin1 + "(17)(79)Hard"), "Genre", "Hard");
    row("genre plain", frame("TCON", latin1 + " Rock "), "Genre", "Rock");
    row("genre UTF-16", frame("TCON", utf16Mark + utf16(QStringLiteral("(17)Rock"))), "Genre",
        "Rock");

    // Comment skips the three-letter language and the description up to its NUL; only the text
    // after it is returned, trimmed.
    row("comment with language and description",
        frame("COMM", latin1 + "eng" + "d" + nul + " Text "), "Comment", "Text");
    row("comment without description", frame("COMM", latin1 + "eng" + nul + "Text"), "Comment",
        "Text");
    row("comment without terminator ends at the buffer's NUL padding",
        frame("COMM", latin1 + "engText"), "Comment", "");
    row("comment UTF-16",
        frame("COMM", utf16Mark + "hun" + utf16(QStringLiteral("leírás")) + "\0\0"s +
                          utf16(QStringLiteral("Szöveg ő"))),
        "Comment", cp1250("Szöveg ő"));

    // The link is the part after the description's terminator, whatever the description holds.
    row("link with empty description", frame("WXXX", latin1 + nul + "http://a.hu"), "URL",
        "http://a.hu");
    row("link with description", frame("WXXX", latin1 + "home" + nul + "http://a.hu"), "URL",
        "http://a.hu");
    row("link with UTF-16 description",
        frame("WXXX", utf16Mark + utf16(QStringLiteral("honlap")) + "\0\0"s + "http://a.hu" + nul),
        "URL", "http://a.hu");

    // Frames are read in file order, and a repeated frame overwrites the earlier value.
    row("last of two equal frames wins",
        frame("TIT2", latin1 + "First") + frame("TIT2", latin1 + "Second"), "Title", "Second");
    row("unknown frames are skipped",
        frame("TXXX", latin1 + "x" + nul + "y") + frame("TIT2", latin1 + "Title"), "Title",
        "Title");
    row("frame IDs match byte for byte", frame("Tit2", latin1 + "Title"), "Title", "");
    // Two rows share one input: the text is cut at 249 bytes, yet the scan still steps over the
    // whole 300-byte frame body to reach the next frame.
    row("a long frame keeps 249 characters and the next is found",
        frame("TIT2", latin1 + std::string(299, 'x')) + frame("TPE1", latin1 + "Next"), "Title",
        std::string(249, 'x'));
    row("the frame after a long one",
        frame("TIT2", latin1 + std::string(299, 'x')) + frame("TPE1", latin1 + "Next"), "Artist",
        "Next");
    row("a long UTF-16 frame keeps what fits the buffer",
        frame("TIT2", utf16Mark + utf16(QString(200, QLatin1Char('y')))), "Title",
        std::string(123, 'y'));
    // Ten NUL bytes where a frame ID should be stop the reader, so frames after them are not read
    // even though the tag size covers them.
    row("padding ends the scan",
        frame("TIT2", latin1 + "Title") + std::string(10, '\0') + frame("TPE1", latin1 + "Late"),
        "Artist", "");
    row("a lower-case frame ID ends the scan",
        frame("tit2", latin1 + "x") + frame("TPE1", latin1 + "Late"), "Artist", "");
    // The frame size bytes are 7F FF FF FF; the reader stops at the end of the file and keeps what
    // lies there, the text and the audio after it.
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
    // Every row is written as version 3, so another VersionID would mean the header was misread.
    QCOMPARE(tag.VersionID(), 3);
    // Field names in the rows must match keys of getters().
    QCOMPARE(bytes(getters().at(field)(tag)), expected);
}

void TestID3v2::header_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("title");

    const std::string title = frame("TIT2", latin1 + "Title");
    // Size() counts the 10-byte header plus the frames.
    const int titleTag = int(10 + title.size());
    QTest::newRow("v2.3") << bytes(v23File(title)) << true << 3 << titleTag << QByteArray("Title");
    QTest::newRow("v2.4") << bytes(id3v2Header(4, std::uint32_t(title.size())) + title + audioBytes)
                          << true << 4 << titleTag << QByteArray("Title");
    // A v2.2 frame has a three-letter ID and three size bytes: 3 + 3 + 6 data bytes (encoding byte
    // and "Title") = 12, so Size() is 10 + 12 = 22.
    QTest::newRow("v2.2") << bytes(id3v2Header(2, 12) + "TT2\0\0\x06\0Title"s + audioBytes) << true
                          << 2 << 22 << QByteArray("Title");
    QTest::newRow("v2.5 is recognised, not read")
        << bytes(id3v2Header(5, std::uint32_t(title.size())) + title + audioBytes) << true << 5
        << titleTag << QByteArray();
    // A size reaching past the file's end makes Size() 0 and no frame is read, though Exists()
    // stays true.
    QTest::newRow("size past the end counts as 0")
        << bytes(id3v2Header(3, 100000) + title + audioBytes) << true << 3 << 0 << QByteArray();
    // The last size byte 0x80 has its top bit set; taken whole it adds 128, so Size() is 10 + 128
    // = 138. The trailing NULs make the file long enough and end the frame scan.
    QTest::newRow("size bytes taken whole")
        << bytes("ID3\x03\0\0\0\0\0\x80"s + title + std::string(200, '\0')) << true << 3 << 138
        << QByteArray("Title");
    QTest::newRow("tag covering the whole file")
        << bytes(id3v2Header(3, std::uint32_t(title.size())) + title) << true << 3 << titleTag
        << QByteArray("Title");
    // A header with size 0 and no frames still counts as a tag, with Size() 10.
    QTest::newRow("empty tag") << bytes(id3v2Header(3, 0) + audioBytes) << true << 3 << 10
                               << QByteArray();
    // The marker must be upper-case "ID3"; otherwise Exists() is false, and Size() and VersionID()
    // are 0.
    QTest::newRow("no marker") << bytes("id3\x03\0\0\0\0\0\x0A"s + title) << false << 0 << 0
                               << QByteArray();
    QTest::newRow("ten bytes of audio")
        << bytes(audioBytes.substr(0, 10)) << false << 0 << 0 << QByteArray();
}

void TestID3v2::header() {
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    QFETCH(int, version);
    QFETCH(int, size);
    QFETCH(QByteArray, title);

    TempDir dir;
    TID3v2 tag;
    // A stale title set before loading must be cleared by LoadTag, which the rows with an empty
    // expected title check.
    tag.SetTitle("stale");
    // LoadTag returns true for any readable file, with or without a tag; Exists() tells the two
    // apart.
    QVERIFY(tag.LoadTag(dir.write("song.mp3", content.toStdString())));
    QCOMPARE(tag.Exists(), exists);
    QCOMPARE(tag.VersionID(), version);
    QCOMPARE(tag.Size(), size);
    QCOMPARE(bytes(tag.Title()), title);
}

void TestID3v2::unreadableFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("isFolder");

    // Nine bytes are one short of a full header.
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
    // Each case fails to load, save and remove, and the stale title is cleared even though loading
    // failed.
    QVERIFY(!tag.LoadTag(file));
    QVERIFY(!tag.Exists());
    QVERIFY(tag.Title().empty());
    QVERIFY(!tag.SaveTag(file));
    QVERIFY(!tag.RemoveTag(file));
}

void TestID3v2::setters() {
    TID3v2 tag;
    // Setters trim like the loader: leading spaces, NUL and tab, and trailing spaces, CR, LF and
    // control bytes such as 0x01 are removed.
    tag.SetTitle(" \0\tTitle \r\n"s);
    tag.SetURL("  http://a.hu\x01");
    QCOMPARE(tag.Title(), "Title"s);
    QCOMPARE(tag.URL(), "http://a.hu"s);
}

void TestID3v2::saveWritesBytes_data() {
    QTest::addColumn<QByteArray>("expectedTag");

    // With every field empty, the saver still writes a bare header claiming size 0.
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
    // Setters are called in reverse order of the frames expected, so a match shows that the
    // saver's own frame order, not the call order, decides the layout.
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
    // The tag goes before the untouched audio bytes.
    QCOMPARE(bytes(TempDir::read(file)), expectedTag + bytes(audioBytes));

    TID3v2 back;
    QVERIFY(back.LoadTag(file));
    QVERIFY(back.Exists());
    QCOMPARE(back.VersionID(), 3);
    // Size() of the reloaded tag is the whole tag including its 10-byte header, for example 10 +
    // 14 = 24 for the three-character title.
    QCOMPARE(back.Size(), expectedTag.size());
    // Every getter must read back the value the saved tag reports, empty fields included.
    for (const auto& [name, get] : getters())
        QCOMPARE(bytes(get(back)), bytes(get(tag)));
}

void TestID3v2::saveWritesSyncsafeSize() {
    TempDir dir;
    const std::string file = dir.write("song.mp3", audioBytes);
    TID3v2 tag;
    // A 19,989-letter title plus the encoding byte and the 10-byte frame header makes exactly
    // 20,000 bytes of frames.
    tag.SetTitle(std::string(20000 - 11, 't'));
    QVERIFY(tag.SaveTag(file));
    // Bytes 6 to 9 hold the size in 7-bit groups: 1*16384 + 0x1C*128 + 0x20 = 16384 + 3584 + 32 =
    // 20000.
    QCOMPARE(bytes(TempDir::read(file).substr(6, 4)), QByteArray("\x00\x01\x1C\x20", 4));
    TID3v2 back;
    QVERIFY(back.LoadTag(file));
    // Size() adds the 10-byte header, giving 20010; the reloaded title is cut to 249 letters, as
    // in frameRules.
    QCOMPARE(back.Size(), 20010);
    QCOMPARE(back.Title(), std::string(249, 't'));
}

void TestID3v2::saveKeepsLoadedLanguage() {
    TempDir dir;
    // Language is never set here, so it can reach the saved file only from what LoadTag read; TLAN
    // comes before TIT2 in this file.
    const std::string file =
        dir.write("song.mp3", v23File(frame("TLAN", latin1 + "hun") + frame("TIT2", latin1 + "x")));
    TID3v2 tag;
    QVERIFY(tag.LoadTag(file));
    tag.SetTitle("New");
    QVERIFY(tag.SaveTag(file));
    // The saved file puts TIT2 before TLAN whatever the loaded order; each frame is 10 + 1 + 3 =
    // 14 bytes, so the header claims 28.
    QCOMPARE(bytes(TempDir::read(file)), bytes(id3v2Header(3, 28) + frame("TIT2", latin1 + "New") +
                                               frame("TLAN", latin1 + "hun") + audioBytes));
}

QTEST_GUILESS_MAIN(TestID3v2)
#include "tst_id3v2.moc"
