/*
 * Looks up pugixml nodes and attributes by the part of their name after the namespace prefix. The
 * lookups scan siblings or attributes in document order and take the first match. A miss gives an
 * empty node, an empty string or the caller's fallback, so calls can be nested without checks
 * between them.
 */
#include "pptx_xml.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace deck::pptx {

namespace {

// The result is a view into the given name, so it must not outlive the document that holds it.
std::string_view withoutPrefix(std::string_view name)
{
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

} // namespace

std::string_view localName(const xml_node &node) { return withoutPrefix(node.name()); }

bool is(const xml_node &node, std::string_view local) { return localName(node) == local; }

xml_node child(const xml_node &node, std::string_view local)
{
    for (xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && is(c, local))
            return c;
    return {};
}

xml_node path(const xml_node &node, std::initializer_list<std::string_view> locals)
{
    xml_node at = node;
    // Once a step is missing, the remaining steps search an empty node and the result stays empty.
    for (std::string_view local : locals)
        at = child(at, local);
    return at;
}

QString attr(const xml_node &node, std::string_view local)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        if (withoutPrefix(a.name()) == local)
            return QString::fromUtf8(a.value());
    return {};
}

QString relationshipId(const xml_node &node, std::string_view local)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view name = a.name();
        if (name.find(':') != std::string_view::npos && withoutPrefix(name) == local)
            return QString::fromUtf8(a.value());
    }
    return {};
}

double number(const xml_node &node, std::string_view local, double fallback)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        if (withoutPrefix(a.name()) != local)
            continue;
        const char *text = a.value();
        double value = 0;
        const auto [end, error] = std::from_chars(text, text + std::strlen(text), value);
        // Parsing stops at the first character that does not fit, so "12pt" gives 12. Text with no
        // leading number, or one out of range, gives the fallback.
        return error == std::errc() && end != text && std::isfinite(value) ? value : fallback;
    }
    return fallback;
}

} // namespace deck::pptx
