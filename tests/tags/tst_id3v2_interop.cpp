/*
 * Checks TID3v2 against other ID3 tools: tags it saves must read correctly in mutagen, and files
 * tagged by id3v2, eyeD3, mutagen and mid3v2 must load with the expected fields. initTestCase
 * requires every tool and makes one short MP3 with sox and lame; each test copies that MP3 into
 * its own folder before tagging. External programs run through run(), which turns any failure into
 * text that a comparison will show. Texts cross between the tag's 8-bit form and UTF-8 through
 * TagText.
 */
#include "TagBytes.h"
#include "support/TempDir.h"
#include "tags/TID3v2.h"
#include "tags/TagText.h"

#include <QtTest>
#include <filesystem>

using namespace std::string_literals;

namespace {

// mutagen is imported by this interpreter; initTestCase checks that the import works.
const QString python = QStringLiteral("/usr/bin/python3");

// Prints every frame of an ID3v2 tag as mutagen reads it: the letters in hex of their UTF-8.
const char* const mutagenDump = R"(
import sys
from mutagen.id3 import ID3
from mutagen.mp3 import MP3
def hx(s): return s.encode('utf-8').hex()
tag = ID3(sys.argv[1], translate=False)
print('version', tag.version[1])
for f in tag.values():
    if f.FrameID == 'COMM': print('COMM', f.lang, hx(f.desc), hx(f.text[0]))
    elif f.FrameID == 'WXXX': print('WXXX', hx(f.desc), hx(f.url))
    else: print(f.FrameID, hx('\0'.join(f.text)))
print('rate', MP3(sys.argv[1]).info.sample_rate)
)";

// Tags a file with mutagen as ID3v2.3: UTF-16 texts, "(17)Rock", "7/12", described comment.
const char* const mutagenUtf16 = R"(
import sys
from mutagen.id3 import ID3, TIT2, TPE1, TCON, TRCK, COMM, WXXX, TLAN
t = ID3()
t.add(TIT2(encoding=1, text='Árvíztűrő tükörfúrógép'))
t.add(TPE1(encoding=1, text='Ő és ű'))
t.add(TCON(encoding=1, text='(17)Rock'))
t.add(TRCK(encoding=1, text='7/12'))
t.add(COMM(encoding=1, lang='hun', desc='leírás', text='Szöveg'))
t.add(WXXX(encoding=1, desc='honlap', url='http://example.org'))
t.add(TLAN(encoding=1, text='hun'))
t.save(sys.argv[1], v2_version=3)
)";

// Long frames, in Latin-1 and in UTF-16, and a frame after them.
const char* const mutagenLong = R"(
import sys
from mutagen.id3 import ID3, TIT2, TPE1, TALB
t = ID3()
t.add(TIT2(encoding=0, text='t' * 300))
t.add(TPE1(encoding=1, text='a' * 300))
t.add(TALB(encoding=0, text='After'))
t.save(sys.argv[1], v2_version=3)
)";

// Two comments; the one later in the file is the one read.
const char* const mutagenTwoComments = R"(
import sys
from mutagen.id3 import ID3, COMM
t = ID3()
t.add(COMM(encoding=0, lang='eng', desc='a', text='First'))
t.add(COMM(encoding=0, lang='eng', desc='b', text='Second'))
t.save(sys.argv[1], v2_version=3)
data = open(sys.argv[1], 'rb').read()
sys.exit(0 if data.index(b'Second') > data.index(b'First') else 3)
)";

// Returns the program's standard output, or text starting with "FAILED: " plus its error output
// when it runs past 60 s, crashes or exits non-zero; callers compare against empty or expected
// output, so a failure shows in the diff.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QStringLiteral("FAILED: ") + program + QLatin1Char(' ') +
               QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A tag text's letters in hex of their UTF-8, as the dump prints them.
QString hex(const std::string& windows1250) {
    // Converts to UTF-8 before hex-encoding, so an 8-bit letter compares with the dump's hx()
    // output.
    return QString::fromLatin1(bytes(TagText::toUtf8(windows1250)).toHex());
}

// Field=value lines of a loaded tag, texts shown as UTF-8.
QStringList fieldsOf(const TID3v2& tag) {
    const auto line = [](const char* name, const std::string& text) {
        return QString::fromLatin1(name) + QLatin1Char('=') +
               QString::fromStdString(TagText::toUtf8(text));
    };
    return {line("Title", tag.Title()),     line("Artist", tag.Artist()),
            line("Album", tag.Album()),     line("Track", std::to_string(tag.Track())),
            line("Year", tag.Year()),       line("Genre", tag.Genre()),
            line("Comment", tag.Comment()), line("Language", tag.Language()),
            line("URL", tag.URL())};
}

} // namespace

class TestID3v2Interop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void savedTagReadByMutagen_data();
    void savedTagReadByMutagen();
    void toolTaggedFileRead_data();
    void toolTaggedFileRead();

private:
    // Lives for the whole test case, so the MP3 made in initTestCase stays for every test.
    TempDir dir_;
    std::string mp3_;
};

void TestID3v2Interop::initTestCase() {
    // Every tool is checked up front, so a missing one fails here, named in the message, instead
    // of inside a row.
    for (const char* tool : {"sox", "lame", "eyeD3", "mid3v2", "id3v2"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), tool);
    // run() prints nothing when the import works; otherwise its "FAILED" text makes the comparison
    // fail.
    QCOMPARE(run(python, {QStringLiteral("-c"), QStringLiteral("import mutagen")}), QString());
    const QString wav = QString::fromStdString(dir_.file("tone.wav"));
    mp3_ = dir_.file("tone.mp3");
    // A 0.3 s, 44.1 kHz mono 440 Hz sine; the MP3 gives mutagen real audio whose sample rate it
    // can report after the tag.
    QCOMPARE(run(QStringLiteral("sox"),
                 {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"),
                  QStringLiteral("-c"), QStringLiteral("1"), wav, QStringLiteral("synth"),
                  QStringLiteral("0.3"), QStringLiteral("sine"), QStringLiteral("440")}),
             QString());
    QCOMPARE(
        run(QStringLiteral("lame"), {QStringLiteral("--quiet"), wav, QString::fromStdString(mp3_)}),
        QString());
}

void TestID3v2Interop::savedTagReadByMutagen_data() {
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QByteArray>("comment");
    QTest::addColumn<QByteArray>("url");

    QTest::newRow("plain") << QByteArray("Title") << QByteArray("A comment")
                           << QByteArray("http://a.hu");
    // Bytes in the tag's 8-bit form; hex() shows them as UTF-8 to match mutagen.
    QTest::newRow("8-bit characters") << QByteArray("\xC1rv\xEDzt\xFBr\xF5") << QByteArray("\xF5")
                                      << QByteArray("http://\xE9.hu");
    // An empty comment and link must produce no COMM or WXXX frame at all.
    QTest::newRow("no comment, no link") << QByteArray("T") << QByteArray() << QByteArray();
}

void TestID3v2Interop::savedTagReadByMutagen() {
    QFETCH(QByteArray, title);
    QFETCH(QByteArray, comment);
    QFETCH(QByteArray, url);

    TempDir dir;
    const std::string file = dir.file("song.mp3");
    std::filesystem::copy_file(mp3_, file);
    TID3v2 tag;
    tag.SetTitle(title.toStdString());
    tag.SetArtist("Artist");
    tag.SetAlbum("Album");
    tag.SetTrack(12);
    tag.SetYear("1999");
    tag.SetGenre("Rock");
    tag.SetComment(comment.toStdString());
    tag.SetComposer("Composer");
    tag.SetEncoder("Encoder");
    tag.SetCopyright("Copyright");
    tag.SetURL(url.toStdString());
    QVERIFY(tag.SaveTag(file));

    // Language is never set, so no TLAN line is expected; the dump prints one line per frame plus
    // the version and the MP3's sample rate.
    QStringList expected = {
        QStringLiteral("version 3"),
        QStringLiteral("TIT2 ") + hex(title.toStdString()),
        QStringLiteral("TPE1 ") + hex("Artist"),
        QStringLiteral("TALB ") + hex("Album"),
        QStringLiteral("TRCK ") + hex("12"),
        QStringLiteral("TYER ") + hex("1999"),
        QStringLiteral("TCON ") + hex("Rock"),
        QStringLiteral("TCOM ") + hex("Composer"),
        QStringLiteral("TENC ") + hex("Encoder"),
        QStringLiteral("TCOP ") + hex("Copyright"),
        QStringLiteral("rate 44100"),
    };
    if (!comment.isEmpty())
        expected << QStringLiteral("COMM eng  ") + hex(comment.toStdString());
    if (!url.isEmpty())
        expected << QStringLiteral("WXXX  ") + hex(url.toStdString());
    QStringList actual = run(python, {QStringLiteral("-c"), QString::fromLatin1(mutagenDump),
                                      QString::fromStdString(file)})
                             .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Both lists are sorted, so the frame order in the file does not matter.
    actual.sort();
    expected.sort();
    QCOMPARE(actual, expected);
    TID3v2 back;
    QVERIFY(back.LoadTag(file));
    // Everything after the tag must equal the original MP3 byte for byte, so saving left the audio
    // untouched.
    QCOMPARE(bytes(TempDir::read(file).substr(std::size_t(back.Size()))),
             bytes(TempDir::read(mp3_)));
}

void TestID3v2Interop::toolTaggedFileRead_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("fields");

    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    // Every field, empty unless given.
    const auto fields = [&](const QStringList& given) {
        QStringList all = {s("Title="), s("Artist="),  s("Album="),    s("Track=0"), s("Year="),
                           s("Genre="), s("Comment="), s("Language="), s("URL=")};
        // A given line replaces the default with the same name before the '='; a name not in the
        // list is dropped.
        for (const QString& line : given) {
            const QString name = line.section(QLatin1Char('='), 0, 0);
            for (QString& entry : all)
                if (entry.section(QLatin1Char('='), 0, 0) == name)
                    entry = line;
        }
        return all;
    };

    // No Genre line is given: a bare "(17)" reads as empty, as in the unit tests.
    QTest::newRow("id3lib, v2.3 Latin-1, (17) genre, 7/12")
        << s("id3v2")
        << QStringList{s("-2"), s("-a"),    s("Artist"), s("-t"),   s("Title"),
                       s("-A"), s("Album"), s("-T"),     s("7/12"), s("-g"),
                       s("17"), s("-y"),    s("1999"),   s("-c"),   s("desc:Comment text:eng")}
        << 3
        << fields({s("Title=Title"), s("Artist=Artist"), s("Album=Album"), s("Track=7"),
                   s("Year=1999"), s("Comment=Comment text")});
    QTest::newRow("eyeD3, v2.3 Latin-1")
        << s("eyeD3")
        << QStringList{s("-Q"),
                       s("--to-v2.3"),
                       s("--encoding"),
                       s("latin1"),
                       s("-a"),
                       s("Artist"),
                       s("-t"),
                       s("Title"),
                       s("-n"),
                       s("7"),
                       s("-N"),
                       s("12"),
                       s("-G"),
                       s("Rock"),
                       s("--add-comment"),
                       s("Comment text:desc:eng")}
        << 3
        << fields({s("Title=Title"), s("Artist=Artist"), s("Track=7"), s("Genre=Rock"),
                   s("Comment=Comment text")});
    // The album letter outside the tag's 8-bit set reads back as '?'.
    QTest::newRow("eyeD3, v2.3 UTF-16") << s("eyeD3")
                                        << QStringList{s("-Q"),
                                                       s("--to-v2.3"),
                                                       s("--encoding"),
                                                       s("utf16"),
                                                       s("-a"),
                                                       s("Árvíztűrő"),
                                                       s("-t"),
                                                       s("tükörfúrógép"),
                                                       s("-A"),
                                                       s("Ő 日"),
                                                       s("--add-comment"),
                                                       s("Szöveg ő:leírás:hun")}
                                        << 3
                                        << fields({s("Title=tükörfúrógép"), s("Artist=Árvíztűrő"),
                                                   s("Album=Ő ?"), s("Comment=Szöveg ő")});
    // Track 7/12 reads as 7 and (17)Rock as Rock; the comment's description is skipped.
    QTest::newRow("mutagen, v2.3 UTF-16, (17)Rock, link and language")
        << python << QStringList{s("-c"), s(mutagenUtf16)} << 3
        << fields({s("Title=Árvíztűrő tükörfúrógép"), s("Artist=Ő és ű"), s("Track=7"),
                   s("Genre=Rock"), s("Comment=Szöveg"), s("Language=hun"),
                   s("URL=http://example.org")});
    // The Latin-1 title keeps 249 letters and the UTF-16 artist 123, and the album after both is
    // still found.
    QTest::newRow("mutagen, long frames")
        << python << QStringList{s("-c"), s(mutagenLong)} << 3
        << fields({s("Title=") + QString(249, QLatin1Char('t')),
                   s("Artist=") + QString(123, QLatin1Char('a')), s("Album=After")});
    // The script exits 3 unless mutagen wrote "Second" after "First", so the row fails rather than
    // pass by chance of file order.
    QTest::newRow("mutagen, two comments") << python << QStringList{s("-c"), s(mutagenTwoComments)}
                                           << 3 << fields({s("Comment=Second")});
    // mid3v2 is given no version option, and the row expects version 4.
    QTest::newRow("mid3v2, v2.4 UTF-8")
        << s("mid3v2") << QStringList{s("-a"), s("Ő és ű"), s("-t"), s("Title")} << 4
        << fields({s("Title=Title"), s("Artist=Ő és ű")});
}

void TestID3v2Interop::toolTaggedFileRead() {
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, version);
    QFETCH(QStringList, fields);

    TempDir dir;
    const std::string file = dir.file("song.mp3");
    std::filesystem::copy_file(mp3_, file);
    // The file path is appended as the last argument; for the python scripts it becomes
    // sys.argv[1].
    const QString output = run(program, arguments << QString::fromStdString(file));
    // Only the FAILED prefix marks failure here, since tools may print on success.
    QVERIFY2(!output.startsWith(QStringLiteral("FAILED")), qPrintable(output));

    TID3v2 tag;
    QVERIFY(tag.LoadTag(file));
    QVERIFY(tag.Exists());
    QCOMPARE(tag.VersionID(), version);
    // A size above the 10-byte header shows that frames were found.
    QVERIFY(tag.Size() > 10);
    // Compared as whole lists in fieldsOf() order, so an unexpected value in any field shows in
    // the diff.
    QCOMPARE(fieldsOf(tag), fields);
}

QTEST_GUILESS_MAIN(TestID3v2Interop)
#include "tst_id3v2_interop.moc"
