/*
 * Sets up a deck document in memory and opens it for editing. The constructor creates the document
 * and calls open(), which builds a session over the library, an editor over the session and slide
 * commands over the editor. Tests edit through these, move time by hand and compare with what
 * stored() parses back from the library.
 */
#pragma once
// A library with one new deck, its versions store, a hand-moved clock, and an editor on it.
#include "suite/deck/model/deck_editor.h"
#include "suite/deck/model/deck_factories.h"
#include "suite/deck/model/deck_versions.h"
#include "suite/deck/model/slide_commands_editor.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/store/key_value_store.h"
#include "support/manual_clock.h"

#include <memory>

struct DeckFixture
{
    DeckFixture()
    {
        library.setDeckDefaultContent(&deck::defaultDeckContent);
        docId = library.createDoc(QStringLiteral("deck")).id;
        open();
    }

    void open(const QString &id = {})
    {
        // Released from the top layer down, because each was built from the one after it, and the
        // old session is gone before a new one starts.
        slides.reset();
        editor.reset();
        session.reset();
        session = std::make_unique<deck::DeckSession>(library, versions, id.isEmpty() ? docId : id, &clock);
        editor = std::make_unique<deck::DeckEditor>(*session);
        slides = std::make_unique<deck::SlideCommands>(*editor);
    }

    void advance(qint64 ms) { clock.advance(ms); }

    deck::DeckContent stored() const
    {
        // Reads the document created by the constructor, even when open() was last given another
        // id.
        return deck::DeckContent::fromJson(library.getDoc(docId)->field(QLatin1String("deckContent")).toObject());
    }

    // Adds a shape at the given box on the current slide and returns its id.
    QString shapeAt(double x, double y, double w, double h)
    {
        deck::SlideElement e = deck::makeShapeElement(QStringLiteral("rect"), QStringLiteral("#ff0000"));
        e.x = x;
        e.y = y;
        e.width = w;
        e.height = h;
        return editor->addElement(e);
    }

    const deck::SlideElement &element(const QString &id) const { return *editor->currentSlide().element(id); }

    // Order matters: kv must exist before library and versions take its address, and reverse
    // destruction ends the session before them.
    ManualClock clock;
    frame::MemoryKeyValueStore kv;
    frame::DocumentLibrary library{&kv};
    deck::DeckVersionStore versions{&kv, &library};
    QString docId;
    std::unique_ptr<deck::DeckSession> session;
    std::unique_ptr<deck::DeckEditor> editor;
    std::unique_ptr<deck::SlideCommands> slides;
};
