#pragma once
// One XML part of a ZIP container from outside, parsed by pugixml. A part that declares a
// document type is refused: DTD entities are how XML reaches outside files and blows up
// memory, and no office file needs one.
#include "zip_archive.h"

#include <pugixml.hpp>

namespace zipfile {

struct XmlPart
{
    enum class State { Read, Missing, Refused };
    State state = State::Missing;
    QString why; // for Refused: in a few words, naming the part

    bool ok() const { return state == State::Read; }
};

XmlPart loadXml(Reader &zip, const QString &name, pugi::xml_document &doc);

} // namespace zipfile
