/*
 * Builds the fixed content of a demonstration mailbox from constants, with no stored state. The
 * people are strings shared by senders and recipients, two small helpers turn literals into
 * records, and messages adds flags, labels and attachments where a record needs them before
 * appending it. Ids tie the parts together: labelIds refer to defaultLabels, threadId joins
 * messages across folders, and isSampleId recognises the ids that messages hands out, so these
 * must change together.
 */
#include "mail_samples.h"

namespace mail {

namespace mailsamples {

namespace {

const QString demo = QStringLiteral("demo@nimbeo.example");
const QString elise = QStringLiteral("Élise Marchand <elise.marchand@studio-orme.example>");
const QString hugo = QStringLiteral("Hugo Lefebvre <hugo.lefebvre@studio-orme.example>");
const QString ines = QStringLiteral("Inès Garnier <ines.garnier@collectif-brume.example>");
const QString paul = QStringLiteral("Paul Mercier <paul.mercier@collectif-brume.example>");
const QString theo = QStringLiteral("Théo Blanchard <theo@atelier-pivoine.example>");
const QString nina = QStringLiteral("Nina Perrot <nina.perrot@nimbeo.example>");
const QString lucas = QStringLiteral("Lucas Fontaine <lucas.fontaine@maison-verre.example>");
const QString promo = QStringLiteral("Offres Éclair <promo@offres-eclair.example>");
// The full form with a display name, for from and to; demo holds the bare address that demoAddress
// and demoAccount give out.
const QString me = QStringLiteral("Demo Nimbeo <demo@nimbeo.example>");

// Fills the fields that every sample sets; the rest keep their record defaults, so a message
// starts unread, unstarred and without labels. The char pointers are read as Latin-1, which suits
// plain ASCII ids, dates and folder names; accented text has to come in as a QString.
MailMessage message(const char *id, const char *thread, const QString &from, const QStringList &to,
                    const QString &subject, const QString &body, const char *date, const char *folder)
{
    MailMessage m;
    m.id = QString::fromLatin1(id);
    m.threadId = QString::fromLatin1(thread);
    m.from = from;
    m.to = to;
    m.subject = subject;
    m.body = body;
    m.date = QString::fromLatin1(date);
    m.folder = QString::fromLatin1(folder);
    return m;
}

// Leaves data null, so hasContent() is false: size is only a declared figure, with no bytes behind
// it.
MailAttachment attachment(const char *id, const QString &name, qint64 size, const char *type)
{
    MailAttachment a;
    a.id = QString::fromLatin1(id);
    a.name = name;
    a.size = size;
    a.type = QString::fromLatin1(type);
    return a;
}

} // namespace

QString demoAddress() { return demo; }

MailAccount demoAccount() { return {demo, QStringLiteral("Demo Nimbeo"), {}}; }

// The ids are fixed because the samples name them: email-002 carries label-travail and
// label-urgent. The three colours are also among those in labelColors.
QList<MailLabel> defaultLabels()
{
    return {
        {QStringLiteral("label-urgent"), QStringLiteral("Urgent"), QStringLiteral("#ef4444"), {}},
        {QStringLiteral("label-travail"), QStringLiteral("Travail"), QStringLiteral("#3b82f6"), {}},
        {QStringLiteral("label-personnel"), QStringLiteral("Personnel"), QStringLiteral("#22c55e"), {}},
    };
}

QStringList labelColors()
{
    return {QStringLiteral("#ef4444"), QStringLiteral("#f97316"), QStringLiteral("#eab308"), QStringLiteral("#22c55e"),
            QStringLiteral("#3b82f6"), QStringLiteral("#8b5cf6"), QStringLiteral("#ec4899"), QStringLiteral("#64748b")};
}

// The list follows the id order, not the dates: email-002 is from 27 March and email-003 from 26
// March. A caller that wants them by date has to sort.
QList<MailMessage> messages()
{
    QList<MailMessage> list;

    MailMessage m = message("email-001", "thread-launch", elise, {me}, QStringLiteral("Lancement de Nimbeo 2.0"),
                            QStringLiteral("<p>Bonjour,</p><p>La version 2.0 sort le 2 avril. Au programme :</p>"
                                           "<ul><li>le nouveau tableur</li><li>les conversations dans Mail</li>"
                                           "<li>le mode sombre partout</li></ul><p>Élise</p>"),
                            "2026-03-23T09:15:00.000Z", "inbox");
    m.read = true;
    list.append(m);

    // Assigning a fresh record drops the previous message's flags and lists, so read = true from
    // email-001 does not carry over.
    m = message("email-002", "thread-launch", hugo, {me, elise}, QStringLiteral("Re: Lancement de Nimbeo 2.0"),
                QStringLiteral("<p>Voici le plan de lancement mis à jour.</p><ul><li>Annonce le 2 avril à 10 h</li>"
                               "<li>Démonstration en ligne le 3 avril</li></ul><p>Merci de relire avant jeudi.</p>"
                               "<p>Hugo</p>"),
                "2026-03-27T14:30:00.000Z", "inbox");
    m.starred = true;
    m.labelIds = {QStringLiteral("label-travail"), QStringLiteral("label-urgent")};
    m.attachments = {attachment("att-001", QStringLiteral("plan-de-lancement.pdf"), 42000, "PDF")};
    list.append(m);

    m = message("email-003", "thread-feedback", ines, {me}, QStringLiteral("Retours sur la bêta"),
                QStringLiteral("<p>Bonjour,</p><p>Nos testeurs ont relevé trois points :</p><ul>"
                               "<li>l'import des classeurs est lent</li><li>la recherche rate les accents</li>"
                               "<li>les raccourcis manquent dans Deck</li></ul><p>Le détail est en pièce jointe.</p>"
                               "<p>Inès</p>"),
                "2026-03-26T11:02:00.000Z", "inbox");
    m.cc = {paul};
    m.attachments = {attachment("att-002", QStringLiteral("retours-beta.docx"), 128000, "DOCX")};
    list.append(m);

    m = message("email-004", "thread-004", theo, {me}, QStringLiteral("Invitation : atelier utilisateurs"),
                QStringLiteral("<p>Bonjour,</p><p>Nous organisons un atelier avec des utilisateurs de Nimbeo le "
                               "9 avril. Seriez-vous disponible pour présenter les nouveautés ?</p><p>Théo</p>"),
                "2026-03-28T08:45:00.000Z", "inbox");
    list.append(m);

    m = message("email-005", "thread-005", nina, {me}, QStringLiteral("Notes de version 1.9"),
                QStringLiteral("<p>Les notes de version 1.9 sont prêtes :</p><ul><li>export PDF plus rapide</li>"
                               "<li>corrections dans le calendrier</li></ul><p>Nina</p>"),
                "2026-03-25T16:20:00.000Z", "inbox");
    m.read = true;
    m.starred = true;
    list.append(m);

    m = message("email-006", "thread-006", lucas, {me}, QStringLiteral("Facture de mars"),
                QStringLiteral("<p>Bonjour,</p><p>Vous trouverez la facture de mars dans votre espace client.</p>"
                               "<p>Bonne journée,<br>Lucas</p>"),
                "2026-03-24T10:00:00.000Z", "inbox");
    m.read = true;
    list.append(m);

    // Shares thread-launch with email-001 and email-002 but sits in sent, so that conversation
    // spans two folders.
    m = message("email-007", "thread-launch", me, {elise, hugo}, QStringLiteral("Re: Lancement de Nimbeo 2.0"),
                QStringLiteral("<p>Merci à tous les deux.</p><p>Je joins le calendrier des annonces :</p><ul>"
                               "<li>2 avril : annonce</li><li>3 avril : démonstration</li></ul>"),
                "2026-03-27T16:05:00.000Z", "sent");
    m.read = true;
    m.attachments = {attachment("att-003", QStringLiteral("calendrier-2-0.pdf"), 256000, "PDF")};
    list.append(m);

    m = message("email-008", "thread-008", me, {nina}, QStringLiteral("Préparation de la démo"),
                QStringLiteral("<p>Nina,</p><p>Peux-tu préparer un classeur d'exemple pour la démonstration ?</p>"),
                "2026-03-25T09:30:00.000Z", "sent");
    m.read = true;
    list.append(m);

    // A draft answer in the thread of email-003; it keeps read = false, unlike the two sent
    // messages.
    m = message("email-009", "thread-feedback", me, {ines}, QStringLiteral("Re: Retours sur la bêta"),
                QStringLiteral("<p>Merci Inès, nous regardons l'import en priorité.</p>"),
                "2026-03-26T15:40:00.000Z", "drafts");
    list.append(m);

    m = message("email-010", "thread-010", promo, {me}, QStringLiteral("Vous avez gagné !"),
                QStringLiteral("<p>Cliquez vite pour recevoir votre cadeau.</p>"), "2026-03-23T07:12:00.000Z", "spam");
    m.read = true;
    list.append(m);

    return list;
}

// Tells by form alone, without building the list: email-001 to email-010 pass, email-000 and
// email-011 do not. A sample added to messages with a higher number needs the upper limit raised
// too.
bool isSampleId(const QString &id)
{
    // The length test matters because toInt ignores leading zeros: email-0001 would otherwise read
    // as 1.
    if (id.size() != 9 || !id.startsWith(QLatin1String("email-0")))
        return false;
    bool ok = false;
    // The number starts at index 6, just after the hyphen, so email-010 gives "010", which toInt
    // reads as 10 in base ten.
    const int n = id.mid(6).toInt(&ok);
    return ok && n >= 1 && n <= 10;
}

} // namespace mailsamples

} // namespace mail
