/*
 * Checks the board file format in both directions, and the renaming of ids when content is copied.
 * A board is written to JSON text and must read back equal; malformed or unacceptable text must
 * give an empty optional as a whole, not a partly filled board. The renaming test works on content
 * in memory and follows the ids through frames and connectors.
 */
#include "board_fixture.h"
#include "suite/board/model/board_file.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace board;

namespace {

// Wraps one element in an otherwise valid file with no connectors, so a refusal comes from the
// element itself.
QByteArray withElement(const QByteArray &elementJson)
{
    return R"({"elements": [)" + elementJson + R"(], "connectors": []})";
}

} // namespace

TEST(BoardFile, WrittenIndentedByTwoAndReadBack)
{
    BoardContent content;
    content.elements = {boardtest::element("f", "frame", 0, 0, 300, 200), boardtest::element("s", "sticky", 10, 40, 100, 80)};
    content.elements[0].childIds = {"s"};
    content.elements[1].content = "Ligne 1\nLigne 2";
    content.connectors = {boardtest::connector("c", "f", "s")};
    const QByteArray text = boardFileText(content);
    // Connectors come before elements because QJsonObject keeps its keys sorted. Qt's own indented
    // output uses four spaces, so this also guards the two-space form.
    EXPECT_TRUE(text.startsWith("{\n  \"connectors\": [\n    {\n")) << text.left(60).toStdString();
    const std::optional<BoardContent> back = readBoardFile(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, content);
}

TEST(BoardFile, RefusesWhatIsNotASafeBoardFile)
{
    // Both arrays are required, numbers must be real JSON numbers within bounds, and types and
    // styles must be known ones. An image may not point to a web address or a local file; its data
    // has to be embedded.
    const QByteArray refused[] = {
        "not json",
        R"({"elements": []})",
        R"({"connectors": []})",
        R"({"elements": {}, "connectors": []})",
        withElement(R"({"id": "a", "type": "script"})"),
        withElement(R"({"type": "sticky"})"),
        withElement(R"({"id": "a", "type": "sticky", "x": 1e300})"),
        withElement(R"({"id": "a", "type": "sticky", "width": -5})"),
        withElement(R"({"id": "a", "type": "sticky", "x": "12"})"),
        withElement(R"({"id": "a", "type": "sticky", "content": 12})"),
        withElement(R"({"id": "a", "type": "image", "src": "https://example.com/tracker.png"})"),
        withElement(R"({"id": "a", "type": "image", "src": "file:///etc/passwd"})"),
        withElement(R"({"id": "a", "type": "draw", "points": [0, 0, "x", 1]})"),
        withElement(R"({"id": "a", "type": "frame", "childIds": [1, 2]})"),
        R"({"elements": [], "connectors": [{"id": "c", "fromId": "a"}]})",
        R"({"elements": [], "connectors": [{"id": "c", "fromId": "a", "toId": "b", "style": "zigzag"}]})",
    };
    for (const QByteArray &text : refused)
        EXPECT_FALSE(readBoardFile(text)) << text.toStdString();

    // This element has no position or size and is still accepted, so their absence is not what
    // gets the ones above refused.
    EXPECT_TRUE(readBoardFile(withElement(R"({"id": "a", "type": "image", "src": "data:image/png;base64,iVBORw0KGgo="})")));
    EXPECT_TRUE(readBoardFile(R"({"elements": [], "connectors": []})"));
}

TEST(BoardFile, NewIdsKeepFramesChildrenAndConnectorEnds)
{
    BoardContent content;
    content.elements = {boardtest::element("f", "frame", 0, 0, 300, 200), boardtest::element("s", "sticky", 10, 40, 100, 80),
                        boardtest::element("s", "sticky", 50, 40, 100, 80)};
    content.elements[0].childIds = {"s", "elsewhere"};
    content.connectors = {boardtest::connector("c", "f", "s"), boardtest::connector("d", "s", "outside")};
    int n = 0;
    // The counter is captured by reference, so successive calls give n0, n1, n2 and so on,
    // elements first and in list order.
    const BoardContent fresh = withNewIds(content, [&n] { return QString("n%1").arg(n++); });
    EXPECT_EQ(fresh.elements[0].id, "n0");
    EXPECT_EQ(fresh.elements[1].id, "n1");
    EXPECT_EQ(fresh.elements[2].id, "n2"); // a repeated id still gets its own
    // References to the repeated id "s" go to its first holder, n1 and not n2. An id that is not
    // in the content, like "elsewhere", is kept as it is.
    EXPECT_EQ(fresh.elements[0].childIds, QStringList({"n1", "elsewhere"}));
    EXPECT_EQ(fresh.connectors[0].fromId, "n0");
    EXPECT_EQ(fresh.connectors[0].toId, "n1");
    EXPECT_EQ(fresh.connectors[1].toId, "outside");
    EXPECT_NE(fresh.connectors[0].id, "c");
}
