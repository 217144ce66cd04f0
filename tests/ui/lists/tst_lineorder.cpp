/*
 * Checks the order of list lines. LineLessIgnoringCase compares two byte strings, and LineSortKey
 * and CollationKey turn one string into a key to compare instead. SongListModel keeps its lines in
 * that order once setSorted(true) is on. The tests feed byte samples, Hungarian words and
 * generated Hungarian texts through these functions. They compare the results against a stable
 * sort, a written-out alphabet and ICU's Hungarian collation through QCollator. The tests run
 * without a GUI.
 */
#include "lists/LineOrder.h"
#include "lists/SongListModel.h"

#include <QCollator>
#include <QLocale>
#include <QTest>
#include <algorithm>

namespace {

// Letter case, accented and other scripts, stray and broken bytes, prefixes.
const std::vector<std::string> samples{
    "",
    "a",
    "A",
    "ab",
    "aB",
    "Ab c",
    "b",
    "B",
    "\xC3\x81"
    "bel",
    "\xC3\xA1"
    "bel",
    "abel",
    "\xC5\x90r",
    "\xC5\x91r",
    "\xC5\xB0",
    "\xC3\xA9",
    "\xC9",
    "\xC3",
    "\xFF",
    "\xE2\x82\xAC",
    "\xE2\x82",
    "\xF0\x9F\x8E\xB5",
    "\xED\xA0\x80",
    "\xC1\x81",
    "\xF7\xBF\xBF\xBF",
    "\xD0\xAF",
    "\xD1\x8F",
    "\xC3\x9F",
    "z",
    "~",
};

// Short texts over the letters where Hungarian order differs from the code points: accents,
// ö and ü, the letters written with two or three, doubled ones (ccs), case, digits, signs.
std::vector<std::string> hungarianTexts() {
    // Several pieces are multi-byte UTF-8, and a text joins zero to six of them.
    const char* pieces[] = {"a", "á", "A", "Á", "b", "c", "C", "s", "S", "z", "Z", "d", "g",
                            "y", "n", "l", "t", "o", "ó", "ö", "Ö", "ő", "Ő", "u", "ú", "ü",
                            "ű", "Ű", "e", "é", "i", "í", " ", "-", ".", "0", "9", "x", "w"};
    std::vector<std::string> texts;
    // A fixed seed and update rule give the same 3000 texts on every run, so a failure can be
    // repeated.
    unsigned seed = 12345;
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        // The length is taken from the seed before it moves, as seed % 7, giving 0 to 6 pieces;
        // the first seed, 12345, gives 12345 % 7 = 4 pieces.
        for (int length = int(seed % 7); length > 0; --length) {
            seed = seed * 1103515245 + 12345;
            // Bits 16 and up of the new seed pick the piece, modulo the number of pieces.
            text += pieces[(seed >> 16) % std::size(pieces)];
        }
        // The seed moves once more after each text, so the next length comes from a fresh value.
        seed = seed * 1103515245 + 12345;
        texts.push_back(text);
    }
    return texts;
}

} // namespace

class LineOrderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keysOrderAsTheComparison();
    void sortingMatchesAStableSort();
    void illFormedBytesStandForThemselves_data();
    void illFormedBytesStandForThemselves();
    void hungarianAlphabet();
    void agreesWithIcuHungarian();
    void labelThenPath();
};

void LineOrderTest::keysOrderAsTheComparison() {
    for (const std::string& a : samples)
        for (const std::string& b : samples) {
            // On failure the message names the pair in hex, since not every sample is printable or
            // valid UTF-8.
            const QByteArray pair = QByteArray::fromStdString(a).toHex() + " vs " +
                                    QByteArray::fromStdString(b).toHex();
            // All 29 samples are tried in both orders, 841 pairs. This includes each sample
            // against itself, where both sides must be false.
            QVERIFY2((LineSortKey(a) < LineSortKey(b)) == LineLessIgnoringCase(a, b),
                     pair.constData());
        }
}

void LineOrderTest::sortingMatchesAStableSort() {
    // Lines equal but for letter case keep the order they came in.
    std::vector<std::string> lines;
    // Rounds 0 and 2 both append "0", since round % 2 is 0, so those lines appear twice,
    // identical. Round 1 uppercases the sample. For "a" the three lines are "a0", "A" and "a0".
    for (int round = 0; round < 3; ++round)
        for (const std::string& sample : samples)
            lines.push_back(round == 1 ? QString::fromUtf8(sample).toUpper().toStdString()
                                       : sample + std::to_string(round % 2));
    std::vector<std::string> expected = lines;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return LineLessIgnoringCase(a, b); });

    SongListModel model;
    model.addAll(lines);
    // Sorting after all lines are in must give the stable order, keeping lines that differ only by
    // case in the order they came.
    model.setSorted(true);
    QVERIFY(model.lines() == expected);

    model.clear();
    // Adding to a model that is already sorted must give the same order as sorting afterwards.
    model.addAll(lines);
    QVERIFY(model.lines() == expected);
}

void LineOrderTest::illFormedBytesStandForThemselves_data() {
    QTest::addColumn<QByteArray>("illFormed");
    QTest::addColumn<QByteArray>("spelt");
    QTest::newRow("overlong A") << QByteArray("\xC1\x81") << QByteArray("a");
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QByteArray("/");
    QTest::newRow("overlong a with acute") << QByteArray("\xE0\x83\xA1") << QByteArray("\xC3\xA1");
}

// Bytes that only spell a character the long way round do not sort as that character.
void LineOrderTest::illFormedBytesStandForThemselves() {
    QFETCH(QByteArray, illFormed);
    QFETCH(QByteArray, spelt);
    const std::string a = illFormed.toStdString();
    const std::string b = spelt.toStdString();
    // The ill-formed bytes and the character they spell must not compare equal, neither by the
    // comparison nor by their keys.
    QVERIFY(LineLessIgnoringCase(a, b) || LineLessIgnoringCase(b, a));
    QVERIFY(LineSortKey(a) != LineSortKey(b));
}

void LineOrderTest::hungarianAlphabet() {
    const std::vector<std::string> alphabet{
        "a",  "Á", "b",  "c", "Cukor", "cs", "CSABA", "d", "dz", "dzs", "e",  "É",
        "f",  "g", "gy", "h", "i",     "í",  "j",     "k", "l",  "ly",  "m",  "n",
        "ny", "o", "ó",  "ö", "Ő",     "p",  "q",     "r", "s",  "sz",  "t",  "ty",
        "u",  "ú", "ü",  "ű", "v",     "w",  "x",     "y", "z",  "Zs",  "zsu"};
    // The alphabet is fed in reverse, so sorting has to move every entry.
    std::vector<std::string> shuffled(alphabet.rbegin(), alphabet.rend());
    SongListModel model;
    model.addAll(shuffled);
    model.setSorted(true);
    QVERIFY(model.lines() == alphabet);
    // Letter case is ignored, so the capital and small forms get one key.
    QCOMPARE(CollationKey("ÁRVÍZTŰRŐ"), CollationKey("árvíztűrő"));
    // The shortened doubled form and the fully written form get the same key.
    QCOMPARE(CollationKey("loccsan"), CollationKey("locscsan"));
}

// ICU's Hungarian collation at the strength that ignores letter case is the reference: sorted
// by our keys, no neighbours are out of its order, and they are equal exactly when it says so.
void LineOrderTest::agreesWithIcuHungarian() {
    QCollator icu(QLocale(QLocale::Hungarian, QLocale::Hungary));
    icu.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<std::string, std::string>> keyed;
    for (const std::string& text : hungarianTexts())
        keyed.emplace_back(CollationKey(text), text);
    // Pairs sort by key first, with the text only breaking ties between equal keys.
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t i = 1; i < keyed.size(); ++i) {
        const auto& [keyA, a] = keyed[i - 1];
        const auto& [keyB, b] = keyed[i];
        const int reference = icu.compare(QString::fromStdString(a), QString::fromStdString(b));
        const QByteArray pair = QByteArray::fromStdString("\"" + a + "\" vs \"" + b + "\"");
        // ICU must never put a later neighbour before an earlier one.
        QVERIFY2(reference <= 0, pair.constData());
        // Neighbours share a key exactly when ICU calls them equal. Checking only neighbours is
        // enough because the list is sorted by key.
        QVERIFY2((reference == 0) == (keyA == keyB), pair.constData());
    }
}

// The whole label decides before the path does.
void LineOrderTest::labelThenPath() {
    const auto line = [](const std::string& label, const std::string& path) {
        // Pads the label with spaces to 150 bytes, so the path starts at byte 150; "Ab" gets 148
        // spaces, while "ács" gets 146 because its accented letter takes two bytes.
        return label + std::string(150 - label.size(), ' ') + path;
    };
    // The paths run against the labels ("/z" first, "/a" after), so only comparing the whole label
    // first gives this order. "Ab" comes before "Ab c" because it is a prefix.
    const std::vector<std::string> ordered{line("Ab", "/z/1.mp3"), line("Ab c", "/a/2.mp3"),
                                           line("abc", "/a/3.mp3"), line("Abc", "/b/4.mp3"),
                                           line("ács", "/a/5.mp3")};
    SongListModel model;
    // The lines are added in reverse, so the order can only come from sorting.
    model.addAll({ordered[4], ordered[3], ordered[2], ordered[1], ordered[0]});
    model.setSorted(true);
    QVERIFY(model.lines() == ordered);
}

QTEST_GUILESS_MAIN(LineOrderTest)
#include "tst_lineorder.moc"
