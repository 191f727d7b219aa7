#include "release_news.h"

#include "suite/frame/model/store/key_value_store.h"

namespace releases {

const QList<Release> &table()
{
    static const QList<Release> releases = {
        {QStringLiteral("1.1.0"), QStringLiteral("2026-06-01"),
         QStringLiteral("Mises à jour signées, raccourcis bureau et nouveautés à chaque version."),
         {{QStringLiteral("new"), QStringLiteral("Mise à jour de l'application en un clic, vérifiée par signature")},
          {QStringLiteral("new"), QStringLiteral("Raccourci bureau pour ouvrir directement une application")},
          {QStringLiteral("improved"), QStringLiteral("La déconnexion recharge entièrement la suite")},
          {QStringLiteral("fixed"), QStringLiteral("Les redirections réseau respectent la liste des services autorisés")}}},
        {QStringLiteral("1.0.0"), QStringLiteral("2026-05-10"),
         QStringLiteral("Première version stable de la suite bureautique."),
         {{QStringLiteral("new"), QStringLiteral("Seize applications réunies dans un lanceur")},
          {QStringLiteral("improved"), QStringLiteral("Démarrage plus rapide et thème sombre appliqué dès l'ouverture")},
          {QStringLiteral("fixed"), QStringLiteral("Les enregistrements en attente se terminent en quittant une page")}}},
        {QStringLiteral("0.9.0"), QStringLiteral("2026-04-23"),
         QStringLiteral("Paramètres, traduction anglaise et assistant IA."),
         {{QStringLiteral("new"), QStringLiteral("Page Paramètres : profil, sécurité, IA et apparence")},
          {QStringLiteral("new"), QStringLiteral("Interface disponible en anglais")},
          {QStringLiteral("removed"), QStringLiteral("Ancienne page de préférences")}}},
        {QStringLiteral("0.8.0"), QStringLiteral("2026-04-10"),
         QStringLiteral("Calendrier, contacts et tâches."),
         {{QStringLiteral("new"), QStringLiteral("Calendrier avec vues mois, semaine, jour et agenda")},
          {QStringLiteral("improved"), QStringLiteral("Recherche d'applications dans le lanceur")}}},
        {QStringLiteral("0.6.0"), QStringLiteral("2026-03-05"),
         QStringLiteral("Première préversion : traitement de texte et tableur."),
         {{QStringLiteral("new"), QStringLiteral("Documents et classeurs enregistrés localement")}}},
    };
    return releases;
}

QString currentVersion() { return table().first().version; }

QList<int> shownFor(const std::optional<QString> &lastSeen)
{
    if (!lastSeen)
        return {0, 1};
    qsizetype seen = -1;
    for (qsizetype i = 0; i < table().size(); ++i)
        if (table()[i].version == *lastSeen)
            seen = i;
    if (seen <= 0)
        return {0};
    QList<int> shown;
    for (int i = 0; i < seen; ++i)
        shown << i;
    return shown;
}

QString seenKey(const QString &userId) { return QStringLiteral("nimbeo_changelog_seen_") + userId; }

std::optional<QString> lastSeen(const KeyValueStore &storage, const QString &userId)
{
    const std::optional<QByteArray> value = storage.get(seenKey(userId));
    if (!value)
        return std::nullopt;
    return QString::fromUtf8(*value);
}

void markSeen(KeyValueStore &storage, const QString &userId)
{
    storage.set(seenKey(userId), currentVersion().toUtf8());
}

} // namespace releases
