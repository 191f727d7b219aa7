/*
 * Feeds the chat stream parser byte chunks cut in awkward places and compares the pieces it
 * returns. A table of cases runs through one test, with feedAll() doing the feeding.
 */
#include "suite/frame/model/ai/chat_stream_parser.h"

#include <gtest/gtest.h>

namespace {

// One parser takes all the chunks, because it has to keep an unfinished line from one feed() to
// the next.
QStringList feedAll(const QList<QByteArray> &chunks)
{
    frame::ChatStreamParser parser;
    QStringList pieces;
    for (const QByteArray &chunk : chunks)
        pieces += parser.feed(chunk);
    return pieces;
}

// The content goes into the JSON unescaped, so a caller must escape it. The line ends in a single
// line feed, which chopped(1) removes to leave it unfinished.
QByteArray line(const char *content)
{
    return QByteArray("data: {\"choices\":[{\"delta\":{\"content\":\"") + content + "\"}}]}\n";
}

struct Case
{
    const char *name;
    QList<QByteArray> chunks;
    QStringList pieces;
};

class ChatStreamParserCases : public ::testing::TestWithParam<Case>
{
};

TEST_P(ChatStreamParserCases, YieldsThePiecesOfCompleteLines)
{
    EXPECT_EQ(feedAll(GetParam().chunks), GetParam().pieces);
}

const QByteArray twoLines = line("Bon") + line("jour");
const QByteArray accented = line("é");

// Comments, other fields, broken JSON, empty choices, empty content and a delta without content
// all yield nothing, and the valid line after them is still read.
INSTANTIATE_TEST_SUITE_P(
    Lines, ChatStreamParserCases,
    ::testing::Values(
        Case{"OneChunk", {twoLines}, {"Bon", "jour"}},
        Case{"LineSplitAcrossChunks", {twoLines.left(20), twoLines.mid(20)}, {"Bon", "jour"}},
        Case{"EveryByteApart",
             [] {
                 // No single chunk holds a complete line here, so the result depends entirely on
                 // the parser's buffering.
                 QList<QByteArray> bytes;
                 for (char c : twoLines)
                     bytes.append(QByteArray(1, c));
                 return bytes;
             }(),
             {"Bon", "jour"}},
        // The two bytes of "é" arrive in different chunks.
        Case{"Utf8SequenceSplit", {accented.left(accented.indexOf('\xc3') + 1), accented.mid(accented.indexOf('\xc3') + 1)}, {"é"}},
        Case{"DoneEndsNothing", {line("a") + "data: [DONE]\n" + line("b")}, {"a", "b"}},
        Case{"CarriageReturnsAndBlankLines", {"\r\n" + line("a").chopped(1) + "\r\n\r\n"}, {"a"}},
        Case{"UnfinishedLastLineIgnored", {line("a") + line("b").chopped(1)}, {"a"}},
        Case{"OtherLinesSkipped",
             {": keep-alive\nevent: x\ndata: not json\ndata: {\"choices\":[]}\n"
              "data: {\"choices\":[{\"delta\":{\"content\":\"\"}}]}\n"
              "data: {\"choices\":[{\"delta\":{\"role\":\"assistant\"}}]}\n" +
              line("ok")},
             {"ok"}},
        Case{"EscapedNewlineInsidePiece", {line("a\\nb")}, {"a\nb"}}),
    [](const ::testing::TestParamInfo<Case> &info) { return info.param.name; });

} // namespace
