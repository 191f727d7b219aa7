/*
 * Computes the contact and whiteboard sections, each in a single pass over its records that feeds
 * plain counters and Tally objects, which are ranked once the pass is over. Archived contacts are
 * dropped before anything is counted, so the contact percentages are shares of the active ones.
 * Boards have no such filter.
 */
#include "figures.h"
#include "tally.h"

#include "suite/board/model/boards_state.h"
#include "suite/contacts/model/contact_derived.h"
#include "suite/contacts/model/contacts_state.h"

namespace analytics {

ContactFigures contactFigures(const Sources &sources)
{
    const contacts::ContactsState &state = orEmpty(sources.contacts);
    ContactFigures f;
    f.groups = int(state.groups.size());
    // Pairs the key shown for a field with the member that holds it, so one loop can test them
    // all. filled uses the same index: a field added here needs no other change in this function.
    const QList<std::pair<QString, QString contacts::Contact::*>> fields = {
        {QStringLiteral("phone"), &contacts::Contact::phone},     {QStringLiteral("company"), &contacts::Contact::company},
        {QStringLiteral("jobTitle"), &contacts::Contact::jobTitle}, {QStringLiteral("website"), &contacts::Contact::website},
        {QStringLiteral("linkedin"), &contacts::Contact::linkedin}, {QStringLiteral("avatar"), &contacts::Contact::avatar},
    };
    QList<int> filled(fields.size(), 0);
    Tally groups, tags;
    QList<Count> senders;
    for (const contacts::Contact &contact : state.contacts) {
        if (contact.archived)
            continue;
        ++f.active;
        if (!contact.email.isEmpty())
            ++f.withEmail;
        if (contact.starred)
            ++f.favourites;
        // Another source adds to neither counter, so the two may sum to less than the active
        // contacts.
        if (contact.source == QLatin1String("mail"))
            ++f.fromMail;
        else if (contact.source == QLatin1String("manual"))
            ++f.manual;
        // A field holding nothing but spaces counts as not filled in.
        for (qsizetype i = 0; i < fields.size(); ++i)
            if (!(contact.*fields[i].second).trimmed().isEmpty())
                ++filled[i];
        // A contact in two groups counts once in each.
        for (const QString &group : contact.groupIds)
            groups.add(group);
        for (const QString &tag : contact.tags)
            tags.add(tag);
        if (contact.sentCount > 0)
            senders.append({contact.id, contact.sentCount, contacts::displayName(contact)});
    }
    for (qsizetype i = 0; i < fields.size(); ++i)
        f.completeness.append({fields[i].first, wholePercent(filled[i], f.active)});
    // Ranks every group id rather than asking for five: ids that no longer match a group are
    // skipped, and with ranked(5) they would use up places.
    for (Count c : groups.ranked()) {
        const contacts::ContactGroup *group = state.group(c.key);
        if (!group)
            continue;
        c.label = group->name;
        f.largestGroups.append(c);
        if (f.largestGroups.size() == 5)
            break;
    }
    f.topTags = tags.ranked(8);
    f.topSenders = topBy(senders, 5, [](const Count &c) { return c.value; });
    return f;
}

BoardFigures boardFigures(const Sources &sources)
{
    const board::BoardsState &state = orEmpty(sources.boards);
    BoardFigures f;
    f.boards = int(state.boards.size());
    f.folders = int(state.folders.size());
    Tally types, colours;
    for (const board::Board &b : state.boards) {
        for (const board::BoardElement &element : b.elements) {
            types.add(element.type);
            if (element.type == QLatin1String("sticky"))
                colours.add(element.color);
        }
        f.elements += int(b.elements.size());
        f.connectors += int(b.connectors.size());
        f.all.append({b.title, int(b.elements.size()), int(b.connectors.size())});
    }
    // A type outside this list has no row here, though its elements are still part of f.elements.
    // Types with no element are dropped.
    f.perType = types.inOrder({QStringLiteral("sticky"), QStringLiteral("text"), QStringLiteral("shape"), QStringLiteral("image"),
                               QStringLiteral("frame"), QStringLiteral("draw"), QStringLiteral("group")},
                              true);
    f.stickyColours = colours.ranked();
    // topBy sorts its own copy, so f.all keeps the stored order of the boards.
    f.mostElements = topBy(f.all, 8, [](const BoardRow &r) { return r.elements; });
    return f;
}

} // namespace analytics
