#pragma once
// Reading the XML of a presentation package by local names: files from other programs
// may bind the usual namespaces to other prefixes.
#include <QString>
#include <pugixml.hpp>
#include <string_view>

namespace deck::pptx {

using pugi::xml_node;

std::string_view localName(const xml_node &node);
bool is(const xml_node &node, std::string_view local);
// The first child element of that local name, or an empty node.
xml_node child(const xml_node &node, std::string_view local);
// child(child(…)) along a path of local names.
xml_node path(const xml_node &node, std::initializer_list<std::string_view> locals);
// An attribute by local name ("r:embed" is found as "embed").
QString attr(const xml_node &node, std::string_view local);
// A relationship id ("r:id", "r:embed"): a prefixed attribute, which an unprefixed one
// of the same local name ("id") does not stand for.
QString relationshipId(const xml_node &node, std::string_view local);
// An attribute as a number; `fallback` when it is absent or not a number.
double number(const xml_node &node, std::string_view local, double fallback);

template <typename F>
void forChildren(const xml_node &node, std::string_view local, F &&f)
{
    for (xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && is(c, local))
            f(c);
}

} // namespace deck::pptx
