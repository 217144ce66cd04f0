/*
 * Checks that TID3v2's ID3v2 reading and writing agree with outside taggers and readers. It writes
 * tags and reads them back with mutagen and ffprobe, and it reads files that id3v2, eyeD3, mid3v2
 * and mutagen have tagged. It also changes one field of such a file and checks, through a sorted
 * mutagen view of every frame, that all other frames survive. The tools run as child processes
 * through run(), which turns any failure into a "FAILED: " string that the tests look for or
 * compare with empty output. initTestCase runs before the tests: it checks that the tools exist
 * and builds the shared MP3, the MP3 with an ID3v1 record, the cover picture and the lyrics file,
 * which each test copies instead of changing.
 */
#include "TagBytes.h"
#include "support/TempDir.h"
#include "tags/TID3v2.h"
#include "tags/TagText.h"

#include <QtTest>
#include <filesystem>
#include <random>

using namespace std::string_literals;

namespace {

// The interpreter is started by this absolute path, so mutagen must be importable from it;
// initTestCase checks this by importing mutagen before any test relies on it.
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

// Tags a file with mutagen as taggers do: the fields (several artists and genres), two comments,
// a picture of random bytes, lyrics, ReplayGain values, a private frame, a rating, the original
// year and the people involved. Arguments: ID3v2 version, text encoding (0 = Latin-1, whose texts
// have no ő or ű), file. An ID3v1 tag the file has stays at its end.
const char* const mutagenTagger = R"(
import sys, random
from mutagen.id3 import (ID3, TIT2, TPE1, TALB, TRCK, TDRC, TCON, COMM, TCOM, TLAN, WXXX, APIC,
                         USLT, TXXX, PRIV, POPM, TDOR, TIPL)
version, enc, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
def t(latin1, other): return latin1 if enc == 0 else other
tag = ID3()
tag.add(TIT2(encoding=enc, text=t('Tükörfúrógép', 'Árvíztűrő tükörfúrógép')))
tag.add(TPE1(encoding=enc, text=t(['Ádám', 'Éva'], ['Ő és ű', 'Második'])))
tag.add(TALB(encoding=enc, text=t('Album', 'Ő 日')))
tag.add(TRCK(encoding=enc, text='3/12'))
tag.add(TDRC(encoding=enc, text='2004-05-06'))
tag.add(TCON(encoding=enc, text=['Rock', 'Pop']))
tag.add(COMM(encoding=enc, lang='hun', desc='', text=t('Megjegyzés', 'Szöveg ő')))
tag.add(COMM(encoding=enc, lang='eng', desc=t('más', 'másik ű'), text=t('Más', 'Másik ő')))
tag.add(TCOM(encoding=enc, text='Zeneszerző' if enc else 'Zeneszerzö'))
tag.add(TLAN(encoding=enc, text='hun'))
tag.add(WXXX(encoding=enc, desc='', url='http://example.org/'))
picture = random.Random(7).randbytes(4096)
tag.add(APIC(encoding=enc, mime='image/jpeg', type=3, desc=t('borító', 'borító ő'), data=picture))
tag.add(USLT(encoding=enc, lang='hun', desc='', text=t('Dalszöveg\nsorok', 'Dalszöveg ő\nsorok ű')))
tag.add(TXXX(encoding=enc, desc='REPLAYGAIN_TRACK_GAIN', text='-6.50 dB'))
tag.add(TXXX(encoding=enc, desc='REPLAYGAIN_TRACK_PEAK', text='0.988'))
tag.add(PRIV(owner='example.org', data=b'\x00\x01\xff\x00private'))
tag.add(POPM(email='no@example.org', rating=196, count=42))
tag.add(TDOR(encoding=enc, text='1999'))
tag.add(TIPL(encoding=enc, people=[['producer', t('Ádám', 'Ödön ő')], ['mix', 'Béla']]))
if version == 3:
    tag.update_to_v23()
tag.save(path, v2_version=version)
)";

// Prints every frame of an ID3v2 tag as mutagen presents it, one line each, sorted: the frame's
// key and its fields but the text encoding; several values joined by "/" (as ID3v2.3 holds
// them), binary data as its SHA-256 and size, the frames inside a chapter in brackets. mutagen
// turns ID3v2.3's year, date and time into one time stamp and its people list into ID3v2.4's,
// so tags of both versions compare.
const char* const mutagenView = R"(
import sys, hashlib
from mutagen.id3 import ID3
def value(v):
    if isinstance(v, bytes): return 'sha256 %s %d' % (hashlib.sha256(v).hexdigest(), len(v))
    if isinstance(v, list): return '/'.join(value(x) for x in v)
    if hasattr(v, 'getall'): return '[' + '; '.join(describe(v)) + ']'
    return str(v)
def describe(tags):
    lines = []
    for f in tags.values():
        names = [s.name for s in f._framespec + f._optionalspec if s.name != 'encoding']
        lines.append(f.HashKey + ' ' + ' '.join(n + '=' + value(getattr(f, n, None)) for n in names))
    return sorted(lines)
def printable(s): return ''.join(c if c.isprintable() else '\\x%02x' % ord(c) for c in s)
print('\n'.join(printable(line) for line in describe(ID3(sys.argv[1], load_v1=False))))
)";

// An audio book's tag as mutagen writes it: a table of contents and chapters, each with its own
// frames; the first chapter's title is longer than 127 bytes, so that its size differs between
// ID3v2.4's 7-bit bytes and ID3v2.3's 8-bit ones.
const char* const mutagenChapters = R"(
import sys
from mutagen.id3 import ID3, TIT2, TPE1, TIT3, CHAP, CTOC, CTOCFlags
tag = ID3()
tag.add(TIT2(encoding=3, text='Hangoskönyv ő'))
tag.add(TPE1(encoding=3, text='Felolvasó'))
tag.add(CTOC(element_id='toc', flags=CTOCFlags.TOP_LEVEL | CTOCFlags.ORDERED,
             child_element_ids=['ch1', 'ch2'], sub_frames=[TIT2(encoding=3, text='Tartalom')]))
tag.add(CHAP(element_id='ch1', start_time=0, end_time=100,
             sub_frames=[TIT2(encoding=3, text='Első fejezet, ' + 'hosszú ' * 20),
                         TIT3(encoding=3, text='alcím ű')]))
tag.add(CHAP(element_id='ch2', start_time=100, end_time=300,
             sub_frames=[TIT2(encoding=3, text='Második fejezet')]))
tag.save(sys.argv[1], v2_version=4)
)";

// Starts the program with the argument list and no shell, waits up to 60000 ms, and returns its
// standard output decoded as UTF-8. A tool that succeeds silently therefore gives an empty string,
// which initTestCase compares against.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A timeout, an abnormal exit and a non-zero exit code all take this path, and the result
    // carries the program name and its standard error so the failing check shows why.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QStringLiteral("FAILED: ") + program + QLatin1Char(' ') +
               QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A tag text's letters in hex of their UTF-8, as the dump prints them.
QString hex(const std::string& windows1250) {
    // QByteArray::toHex writes lower-case digits, as Python's bytes.hex() does in the dump, so the
    // two compare as strings; for example, the UTF-8 bytes "12" become "3132".
    return QString::fromLatin1(bytes(TagText::toUtf8(windows1250)).toHex());
}

// Field=value lines of a loaded tag, texts shown as UTF-8.
QStringList fieldsOf(const TID3v2& tag) {
    // Builds one "Name=text" line, with the tag's text converted to UTF-8 so it can be written in
    // the same form as the UTF-8 literals of the test rows.
    const auto line = [](const char* name, const std::string& text) {
        return QString::fromLatin1(name) + QLatin1Char('=') +
               QString::fromStdString(TagText::toUtf8(text));
    };
    // The order here must match the order that fieldsWith builds, because the tests compare whole
    // lists. Track is printed as a number, which is why fieldsWith expects "Track=0" when no track
    // is given.
    return {line("Title", tag.Title()),     line("Artist", tag.Artist()),
            line("Album", tag.Album()),     line("Track", std::to_string(tag.Track())),
            line("Year", tag.Year()),       line("Genre", tag.Genre()),
            line("Comment", tag.Comment()), line("Language", tag.Language()),
            line("URL", tag.URL())};
}

// Skipping empty parts drops the empty entry that the tools' trailing newline would otherwise
// leave.
QStringList linesOf(const QString& output) {
    return output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// If the script fails, the result is a single "FAILED: ..." line, which changeKeepsEveryOtherFrame
// rejects by requiring more than one line.
QStringList mutagenViewOf(const std::string& file) {
    return linesOf(run(python, {QStringLiteral("-c"), QString::fromLatin1(mutagenView),
                                QString::fromStdString(file)}));
}

// The tags ffprobe reads from a file, as "TAG:name=value" lines.
QStringList ffprobeTagsOf(const std::string& file) {
    // "-v error" keeps everything but errors off standard error, "-show_entries format_tags"
    // limits output to the container's tags, and "noprint_wrappers=1" drops the [FORMAT] section
    // lines around them.
    return linesOf(
        run(QStringLiteral("ffprobe"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
             QStringLiteral("format_tags"), QStringLiteral("-of"),
             QStringLiteral("default=noprint_wrappers=1"), QString::fromStdString(file)}));
}

// The lines each list has and the other lacks, in full (QCOMPARE cuts long lines short).
QString difference(const QStringList& actual, const QStringList& expected) {
    // Only membership is tested, so two lists that differ only in order or in how often a line
    // repeats give an empty string.
    QString out;
    for (const QString& line : actual)
        if (!expected.contains(line))
            out += QStringLiteral("\n   only in actual:   ") + line;
    for (const QString& line : expected)
        if (!actual.contains(line))
            out += QStringLiteral("\n   only in expected: ") + line;
    return out;
}

// Sets the field that a line of fieldsOf names.
void setField(TID3v2& tag, const QString& name, const QString& utf8) {
    // The UTF-8 text from the test row is converted into the tag's own text form before it is set,
    // as the setters expect. Only Title, Artist and Comment are handled, and any other name fails
    // the test.
    const std::string text = TagText::fromUtf8(utf8.toStdString());
    if (name == QLatin1String("Title"))
        tag.SetTitle(text);
    else if (name == QLatin1String("Artist"))
        tag.SetArtist(text);
    else if (name == QLatin1String("Comment"))
        tag.SetComment(text);
    else
        QFAIL(qPrintable(name));
}

// Replaces every line whose part before the first '=' equals the name; a name that is not present
// adds nothing. For example, withField({"Title=", "Track=0"}, "Track", "7") gives {"Title=",
// "Track=7"}.
QStringList withField(QStringList fields, const QString& name, const QString& text) {
    for (QString& line : fields)
        if (line.section(QLatin1Char('='), 0, 0) == name)
            line = name + QLatin1Char('=') + text;
    return fields;
}

// The bytes of a file after its ID3v2 tag.
QByteArray afterTag(const std::string& file) {
    // The tag is loaded only to learn Size(), which is used as the offset where the audio starts.
    TID3v2 tag;
    // On failure a readable marker is returned, so the QCOMPARE that uses it shows the cause in
    // its output.
    if (!tag.LoadTag(file))
        return QByteArrayLiteral("LoadTag failed");
    return bytes(TempDir::read(file).substr(std::size_t(tag.Size())));
}

// Every field, empty unless given.
QStringList fieldsWith(const QStringList& given) {
    // The nine defaults follow fieldsOf's order, with an empty text for every field except Track,
    // which reads as 0.
    QStringList all = {
        QStringLiteral("Title="),   QStringLiteral("Artist="),   QStringLiteral("Album="),
        QStringLiteral("Track=0"),  QStringLiteral("Year="),     QStringLiteral("Genre="),
        QStringLiteral("Comment="), QStringLiteral("Language="), QStringLiteral("URL=")};
    for (const QString& line : given)
        all =
            withField(all, line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    return all;
}

} // namespace

// Holds the files that initTestCase builds once; every test copies them into its own TempDir, so
// no row can change what another row sees.
class TestID3v2Interop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Each *_data slot adds the rows for the slot of the same name without the suffix, and QtTest
    // runs that slot once per row.
    void savedTagReadByMutagen_data();
    void savedTagReadByMutagen();
    void toolTaggedFileRead_data();
    void toolTaggedFileRead();
    void changeKeepsEveryOtherFrame_data();
    void changeKeepsEveryOtherFrame();

private:
    // Holds the shared files below for the lifetime of the test object.
    TempDir dir_;
    // Made by sox and lame in initTestCase. savedTagReadByMutagen compares the bytes after a saved
    // tag with this file's bytes.
    std::string mp3_;
    // mp3_ followed by a 128-byte ID3v1 record, so the file's last 128 bytes begin with "TAG".
    std::string mp3WithId3v1_;
    // Passed to eyeD3's --add-image in changeKeepsEveryOtherFrame.
    std::string cover_;
    // Passed to eyeD3's --add-lyrics in changeKeepsEveryOtherFrame.
    std::string lyrics_;
};

void TestID3v2Interop::initTestCase() {
    // Every tool must be on PATH, so a missing one fails here with its name, not later with a
    // "FAILED" output from run().
    for (const char* tool : {"sox", "lame", "eyeD3", "mid3v2", "id3v2", "ffprobe"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), tool);
    // Empty output means the import succeeded, because run() returns "FAILED: ..." when python
    // exits with an error.
    QCOMPARE(run(python, {QStringLiteral("-c"), QStringLiteral("import mutagen")}), QString());
    // The WAV is only an intermediate file: sox synthesizes it from no input ("-n") as 0.3 s of a
    // 440 Hz sine, mono, at 44100 Hz. That rate is the "rate 44100" that savedTagReadByMutagen
    // expects mutagen to report.
    const QString wav = QString::fromStdString(dir_.file("tone.wav"));
    mp3_ = dir_.file("tone.mp3");
    QCOMPARE(run(QStringLiteral("sox"),
                 {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"),
                  QStringLiteral("-c"), QStringLiteral("1"), wav, QStringLiteral("synth"),
                  QStringLiteral("0.3"), QStringLiteral("sine"), QStringLiteral("440")}),
             QString());
    // With --quiet, lame prints nothing when it succeeds, so its output is compared with an empty
    // string.
    QCOMPARE(
        run(QStringLiteral("lame"), {QStringLiteral("--quiet"), wav, QString::fromStdString(mp3_)}),
        QString());
    // "TAG", a title of 30 bytes, the other texts empty, no genre.
    std::string id3v1 = "TAGID3v1 title";
    // Zero-padding to 127 bytes and then appending one more byte gives the 128 bytes of an ID3v1
    // record.
    id3v1.resize(127, '\0');
    id3v1 += '\xFF';
    // The record goes after the audio, which is where changeKeepsEveryOtherFrame checks that the
    // tools and TID3v2 leave it.
    mp3WithId3v1_ = dir_.write("id3v1.mp3", TempDir::read(mp3_) + id3v1);
    // eyeD3 takes a picture by the bytes a JPEG begins with; the rest is random.
    std::string picture("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11);
    // A fixed seed gives the same picture on every run; char() keeps the low byte of each draw, so
    // the file is 11 + 4096 = 4107 bytes.
    std::mt19937 random(11);
    for (int i = 0; i < 4096; ++i)
        picture += char(random());
    cover_ = dir_.write("cover.jpg", picture);
    lyrics_ = dir_.write("lyrics.txt", "Dalsz\xC3\xB6veg \xC5\x91\nsorok\n");
}

// The columns hold raw bytes in the tag's own text form, not UTF-8; hex() and TagText::toUtf8
// convert them where they are compared with the tools' output.
void TestID3v2Interop::savedTagReadByMutagen_data() {
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QByteArray>("artist");
    QTest::addColumn<QByteArray>("comment");
    QTest::addColumn<QByteArray>("url");

    QTest::newRow("plain") << QByteArray("Title") << QByteArray("Artist") << QByteArray("A comment")
                           << QByteArray("http://a.hu");
    QTest::newRow("8-bit characters") << QByteArray("\xC1rv\xEDzt\xFBr\xF5") << QByteArray("Artist")
                                      << QByteArray("\xF5") << QByteArray("http://\xE9.hu");
    QTest::newRow("o and u with double acute")
        << QByteArray("Sz\xF5l\xF5 \xE9s f\xFBz") << QByteArray("\xC1rv\xEDzt\xFBr\xF5")
        << QByteArray("\xD5 \xDB") << QByteArray("http://a.hu");
    // Empty comment and link: the expected list then has no COMM or WXXX line, so writing either
    // frame would fail the comparison.
    QTest::newRow("no comment, no link")
        << QByteArray("T") << QByteArray("Artist") << QByteArray() << QByteArray();
}

void TestID3v2Interop::savedTagReadByMutagen() {
    QFETCH(QByteArray, title);
    QFETCH(QByteArray, artist);
    QFETCH(QByteArray, comment);
    QFETCH(QByteArray, url);

    // A fresh directory and copy per row keep the rows independent and leave mp3_ unchanged.
    TempDir dir;
    const std::string file = dir.file("song.mp3");
    std::filesystem::copy_file(mp3_, file);
    TID3v2 tag;
    tag.SetTitle(title.toStdString());
    tag.SetArtist(artist.toStdString());
    tag.SetAlbum("Album");
    tag.SetTrack(12);
    tag.SetYear("1999");
    tag.SetGenre("Rock");
    tag.SetComment(comment.toStdString());
    tag.SetComposer("Composer");
    tag.SetEncoder("Encoder");
    tag.SetCopyright("Copyright");
    tag.SetURL(url.toStdString());
    // The remaining setters fill frames that fieldsOf does not show, but the dump lists every
    // frame, so their frames appear in the expected list too.
    QVERIFY(tag.SaveTag(file));

    // mutagen must see an ID3v2.3 tag. The year comes back as TYER and the track as the bare text
    // "12", with no total.
    QStringList expected = {
        QStringLiteral("version 3"),
        QStringLiteral("TIT2 ") + hex(title.toStdString()),
        QStringLiteral("TPE1 ") + hex(artist.toStdString()),
        QStringLiteral("TALB ") + hex("Album"),
        QStringLiteral("TRCK ") + hex("12"),
        QStringLiteral("TYER ") + hex("1999"),
        QStringLiteral("TCON ") + hex("Rock"),
        QStringLiteral("TCOM ") + hex("Composer"),
        QStringLiteral("TENC ") + hex("Encoder"),
        QStringLiteral("TCOP ") + hex("Copyright"),
        QStringLiteral("rate 44100"),
    };
    // mutagen's print separates fields with single spaces, so the empty description shows as two
    // spaces: "COMM eng  " followed by the text's hex.
    if (!comment.isEmpty())
        expected << QStringLiteral("COMM eng  ") + hex(comment.toStdString());
    // The same holds for WXXX, whose empty description leaves two spaces before the link's hex.
    if (!url.isEmpty())
        expected << QStringLiteral("WXXX  ") + hex(url.toStdString());
    QStringList actual = run(python, {QStringLiteral("-c"), QString::fromLatin1(mutagenDump),
                                      QString::fromStdString(file)})
                             .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The dump prints frames in file order, so both lists are sorted and only the set of lines is
    // compared.
    actual.sort();
    expected.sort();
    QCOMPARE(actual, expected);
    const QStringList tags = ffprobeTagsOf(file);
    // ffprobe must report title and artist as the same text in UTF-8, which checks the encoding
    // choice from a second reader.
    for (const auto& [name, text] : {std::pair("title", title), std::pair("artist", artist)}) {
        const QString line = QStringLiteral("TAG:") + QLatin1String(name) + QLatin1Char('=') +
                             QString::fromStdString(TagText::toUtf8(text.toStdString()));
        QVERIFY2(tags.contains(line), qPrintable(line + QStringLiteral(" in ") + tags.join(u' ')));
    }
    // The bytes after the new tag equal the untagged MP3, so saving only put a tag in front of the
    // audio.
    QCOMPARE(afterTag(file), bytes(TempDir::read(mp3_)));
}

// The program gets the row's arguments with the song's path appended, and the tag it leaves must
// load with the given ID3v2 version and fieldsOf lines.
void TestID3v2Interop::toolTaggedFileRead_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("fields");

    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    // A short alias so the rows stay readable; unlisted fields are expected empty, and Track is
    // expected to be 0.
    const auto fields = fieldsWith;

    // The genre is given only as the number 17, and the row expects an empty Genre, whereas
    // mutagen's "(17)Rock" further down reads as "Rock". "7/12" reads as track 7.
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
    // A letter the tag's text form cannot hold reads as "?", as in the album here, while the other
    // letters of the UTF-16 texts survive.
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
    // The comment is read even though it has a description, and Language and URL come from the
    // TLAN and WXXX frames.
    QTest::newRow("mutagen, v2.3 UTF-16, (17)Rock, link and language")
        << python << QStringList{s("-c"), s(mutagenUtf16)} << 3
        << fields({s("Title=Árvíztűrő tükörfúrógép"), s("Artist=Ő és ű"), s("Track=7"),
                   s("Genre=Rock"), s("Comment=Szöveg"), s("Language=hun"),
                   s("URL=http://example.org")});
    // Both 300-letter texts are expected to be cut, to 249 letters of the Latin-1 title and 123 of
    // the UTF-16 artist. The album frame after them must still be found, so the reader has to step
    // over the full frames.
    QTest::newRow("mutagen, long frames")
        << python << QStringList{s("-c"), s(mutagenLong)} << 3
        << fields({s("Title=") + QString(249, QLatin1Char('t')),
                   s("Artist=") + QString(123, QLatin1Char('a')), s("Album=After")});
    // The script exits with 3 unless "Second" lies later in the file, so the row checks that the
    // later comment is the one read, not the first.
    QTest::newRow("mutagen, two comments") << python << QStringList{s("-c"), s(mutagenTwoComments)}
                                           << 3 << fields({s("Comment=Second")});
    // mid3v2 writes ID3v2.4, so this row expects version 4 and UTF-8 text.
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
    // The path becomes the last argument; for the mutagen scripts run with "-c", this makes it
    // sys.argv[1].
    const QString output = run(program, arguments << QString::fromStdString(file));
    // A failing tool shows its standard error in the failure message instead of an unrelated
    // mismatch of fields.
    QVERIFY2(!output.startsWith(QStringLiteral("FAILED")), qPrintable(output));

    TID3v2 tag;
    QVERIFY(tag.LoadTag(file));
    QVERIFY(tag.Exists());
    QCOMPARE(tag.VersionID(), version);
    // An ID3v2 header alone is 10 bytes, so a larger size shows that the tool wrote frames.
    QVERIFY(tag.Size() > 10);
    QCOMPARE(fieldsOf(tag), fields);
}

// Columns: the tool and its arguments (the path is appended), the fieldsOf lines expected before
// the change, the field to change and its new text, the mutagen key of the frame the change
// replaces, that frame's expected view line afterwards, and the ffprobe line to look for (empty to
// skip the check).
void TestID3v2Interop::changeKeepsEveryOtherFrame_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("oldKey");
    QTest::addColumn<QString>("newFrame");
    QTest::addColumn<QString>("ffprobeTag");

    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    // The script takes the ID3v2 version, then the encoding number, and the path the test appends
    // becomes sys.argv[3].
    const auto mutagen = [&](const char* version, const char* encoding) {
        return QStringList{s("-c"), s(mutagenTagger), s(version), s(encoding)};
    };
    // mutagen orders the frames of one ID by their bytes; the comment read is the later one.
    const QStringList unicodeFields =
        fieldsWith({s("Title=Árvíztűrő tükörfúrógép"), s("Artist=Ő és ű/Második"), s("Album=Ő ?"),
                    s("Track=3"), s("Year=2004"), s("Genre=Rock/Pop"), s("Comment=Másik ő"),
                    s("Language=hun"), s("URL=http://example.org/")});
    // The Latin-1 variant expects the comment without a description ("Megjegyzés"), not the
    // described one that the UTF-16 and UTF-8 rows read. Several artists and genres read joined by
    // "/", and the year is the first part of "2004-05-06".
    const QStringList latin1Fields =
        fieldsWith({s("Title=Tükörfúrógép"), s("Artist=Ádám/Éva"), s("Album=Album"), s("Track=3"),
                    s("Year=2004"), s("Genre=Rock/Pop"), s("Comment=Megjegyzés"), s("Language=hun"),
                    s("URL=http://example.org/")});
    // Every title change writes this text, and the view line is just "TIT2 text=..." because the
    // frame has no other field besides the encoding.
    const QString title = s("Szőlő és fűz");
    const QString titleFrame = s("TIT2 text=") + title;
    const QString titleTag = s("TAG:title=") + title;

    QTest::newRow("mutagen, v2.3 UTF-16")
        << python << mutagen("3", "1") << unicodeFields << s("Title") << title << s("TIT2")
        << titleFrame << titleTag;
    QTest::newRow("mutagen, v2.3 Latin-1")
        << python << mutagen("3", "0") << latin1Fields << s("Title") << title << s("TIT2")
        << titleFrame << titleTag;
    QTest::newRow("mutagen, v2.4 UTF-8")
        << python << mutagen("4", "3") << unicodeFields << s("Title") << title << s("TIT2")
        << titleFrame << titleTag;
    // Changing the artist must replace the two-value TPE1 with a single value in mutagen's view
    // and in ffprobe.
    QTest::newRow("mutagen, v2.4 UTF-16, several artists become one")
        << python << mutagen("4", "1") << unicodeFields << s("Artist") << s("Árvíztűrő")
        << s("TPE1") << s("TPE1 text=Árvíztűrő") << s("TAG:artist=Árvíztűrő");
    // The key "COMM::hun" is the comment with an empty description that LoadTag reads. After the
    // save, mutagen is expected to see it as an "eng" comment with the new text, and ffprobe is
    // not checked.
    QTest::newRow("mutagen, v2.4 Latin-1, the comment read is replaced")
        << python << mutagen("4", "0") << latin1Fields << s("Comment") << s("Új megjegyzés ő")
        << s("COMM::hun") << s("COMM::eng lang=eng desc= text=Új megjegyzés ő") << QString();

    // Besides the fields, eyeD3 adds a picture, lyrics, a ReplayGain text frame, a popularity
    // frame and a composer frame, all of which the save must keep. "-c" adds a comment without a
    // description, and that comment's text is the one eyeD3Fields expects.
    const auto eyeD3 = [&](const char* version, const char* encoding) {
        return QStringList{s("-Q"),
                           s(version),
                           s("--encoding"),
                           s(encoding),
                           s("-a"),
                           s("Árvíztűrő"),
                           s("-t"),
                           s("Cím ő"),
                           s("-A"),
                           s("Album 日"),
                           s("-n"),
                           s("3"),
                           s("-N"),
                           s("12"),
                           s("--recording-date"),
                           s("2004-05-06"),
                           s("-G"),
                           s("Rock"),
                           s("--add-comment"),
                           s("Szöveg ő:leírás:hun"),
                           s("-c"),
                           s("Üres leírás"),
                           s("--add-image"),
                           QString::fromStdString(cover_) + s(":FRONT_COVER:borító"),
                           s("--add-lyrics"),
                           QString::fromStdString(lyrics_),
                           s("--user-text-frame"),
                           s("REPLAYGAIN_TRACK_GAIN:-3.2 dB"),
                           s("--add-popularity"),
                           s("no@example.org:100:5"),
                           s("--text-frame"),
                           s("TCOM:Zeneszerző")};
    };
    const QStringList eyeD3Fields =
        fieldsWith({s("Title=Cím ő"), s("Artist=Árvíztűrő"), s("Album=Album ?"), s("Track=3"),
                    s("Year=2004"), s("Genre=Rock"), s("Comment=Üres leírás")});
    QTest::newRow("eyeD3, v2.4 UTF-8")
        << s("eyeD3") << eyeD3("--to-v2.4", "utf8") << eyeD3Fields << s("Title") << title
        << s("TIT2") << titleFrame << titleTag;
    // The new title is given in letters the tag can hold, written into a tag whose frames eyeD3
    // saved as UTF-16.
    QTest::newRow("eyeD3, v2.3 UTF-16, Latin-1 title")
        << s("eyeD3") << eyeD3("--to-v2.3", "utf16") << eyeD3Fields << s("Title") << s("Új cím")
        << s("TIT2") << s("TIT2 text=Új cím") << s("TAG:title=Új cím");

    // Only the top-level title changes. The table of contents and chapters, with their own
    // sub-frames, must read the same in mutagen after TID3v2 writes the file, which it saves as
    // ID3v2.3 (see the check of VersionID).
    QTest::newRow("mutagen, v2.4 chapters")
        << python << QStringList{s("-c"), s(mutagenChapters)}
        << fieldsWith({s("Title=Hangoskönyv ő"), s("Artist=Felolvasó")}) << s("Title") << title
        << s("TIT2") << titleFrame << titleTag;

    // Two comments come from "-c" and "--COMM", and the row expects the "eng" one ("Második"). The
    // numeric genre again reads as empty.
    QTest::newRow("id3v2, v2.3, (17) genre")
        << s("id3v2") << QStringList{s("-a"),     s("Árvíztűrő"),
                                     s("-t"),     s("Cím ő"),
                                     s("-A"),     s("Album"),
                                     s("-T"),     s("3/12"),
                                     s("-y"),     s("1999"),
                                     s("-g"),     s("17"),
                                     s("-c"),     s("leírás:Szöveg:hun"),
                                     s("--COMM"), s("más:Második:eng"),
                                     s("--TCOM"), s("Zeneszerző"),
                                     s("--TXXX"), s("REPLAYGAIN_TRACK_GAIN:-3.2 dB"),
                                     s("--USLT"), s("Dal"),
                                     s("--TPUB"), s("Kiadó")}
        << fieldsWith({s("Title=Cím ő"), s("Artist=Árvíztűrő"), s("Album=Album"), s("Track=3"),
                       s("Year=1999"), s("Comment=Második")})
        << s("Title") << title << s("TIT2") << titleFrame << titleTag;
}

// A field changed in a file of another tagger: every other frame reads as before in mutagen, the
// changed one as the new text (in ffprobe too), the bytes after the tag (an ID3v1 tag among
// them) stay as they were, and saving again changes nothing.
void TestID3v2Interop::changeKeepsEveryOtherFrame() {
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, fields);
    QFETCH(QString, change);
    QFETCH(QString, text);
    QFETCH(QString, oldKey);
    QFETCH(QString, newFrame);
    QFETCH(QString, ffprobeTag);

    TempDir dir;
    const std::string file = dir.file("song.mp3");
    // The copy ends in an ID3v1 record, so both the tool and TID3v2 must keep the file's last 128
    // bytes.
    std::filesystem::copy_file(mp3WithId3v1_, file);
    const QString output = run(program, arguments << QString::fromStdString(file));
    QVERIFY2(!output.startsWith(QStringLiteral("FAILED")), qPrintable(output));
    const std::string written = TempDir::read(file);
    // The tool is checked first, so a tool that drops the record fails here and not in TID3v2's
    // checks.
    QCOMPARE(bytes(written.substr(written.size() - 128, 3)), QByteArray("TAG"));
    // The audio and ID3v1 bytes are taken from the tool's file before TID3v2 touches it, because
    // the tool may have changed where the audio starts.
    const QByteArray audio = afterTag(file);
    // mutagen's view of the tool's tag is the baseline; load_v1=False keeps the ID3v1 record out
    // of it.
    QStringList expected = mutagenViewOf(file);
    QVERIFY2(expected.size() > 1, qPrintable(expected.join(QLatin1Char('\n'))));

    TID3v2 tag;
    QVERIFY(tag.LoadTag(file));
    // The fields must read as the row lists them before the change, so a failure after the save
    // can be told apart from a reading failure.
    QCOMPARE(fieldsOf(tag), fields);
    setField(tag, change, text);
    QVERIFY(tag.SaveTag(file));

    // The trailing space keeps a key from matching a longer key that begins with it. Only the
    // first matching line is replaced by the expected new frame.
    const auto changed = std::find_if(expected.begin(), expected.end(), [&](const QString& line) {
        return line.startsWith(oldKey + QLatin1Char(' '));
    });
    QVERIFY2(changed != expected.end(), qPrintable(oldKey));
    *changed = newFrame;
    // The replacement line may sort elsewhere, and mutagenView prints sorted lines, so the list is
    // sorted again.
    expected.sort();
    const QStringList actual = mutagenViewOf(file);
    // difference() prints the full lines, which QCOMPARE would cut short.
    QVERIFY2(actual == expected, qPrintable(difference(actual, expected)));
    if (!ffprobeTag.isEmpty())
        QVERIFY2(ffprobeTagsOf(file).contains(ffprobeTag), qPrintable(ffprobeTag));
    // The tag's size changes, but the bytes after it, including the ID3v1 record, must be the ones
    // captured before the save.
    QCOMPARE(afterTag(file), audio);
    TID3v2 back;
    QVERIFY(back.LoadTag(file));
    // TID3v2 saves as ID3v2.3 whatever version the tool wrote, which is why mutagenView folds both
    // versions into one form.
    QCOMPARE(back.VersionID(), 3);
    // A fresh load must show the old fields with only the changed one replaced.
    QCOMPARE(fieldsOf(back), withField(fields, change, text));

    // Saving the reloaded tag and saving the tag edited earlier must both reproduce the same
    // bytes, so a second save adds no padding or frames and drops none.
    const std::string once = TempDir::read(file);
    QVERIFY(back.SaveTag(file));
    QCOMPARE(bytes(TempDir::read(file)), bytes(once));
    QVERIFY(tag.SaveTag(file));
    QCOMPARE(bytes(TempDir::read(file)), bytes(once));
}

// QTEST_GUILESS_MAIN gives main without a GUI application. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestID3v2Interop)
#include "tst_id3v2_interop.moc"
