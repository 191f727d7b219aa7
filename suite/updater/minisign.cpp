/*
 * Checks minisign signatures with libsodium. parsePublicKey() turns key text into a key id and key
 * bytes, which verify() uses to check first the signature over the data, then a second one over
 * the trusted comment. Both accept the plain text or the same text wrapped once more in Base64,
 * and report failure through their result instead of throwing.
 */
#include "minisign.h"

#include <QList>
#include <sodium.h>

namespace minisign {

namespace {

constexpr qsizetype kKeyIdBytes = 8;

bool sodiumReady()
{
    // sodium_init() returns 1 when the library is already initialised, so only a negative result
    // is a failure. The static makes the call happen once, even with several threads.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Base64 that must decode cleanly; Qt's default decoder skips stray characters.
std::optional<QByteArray> strictBase64(const QByteArray &text)
{
    // Trimmed first, because a trailing line break would abort the strict decoding.
    auto decoded = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

QList<QByteArray> lines(const QByteArray &text)
{
    QList<QByteArray> out;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        out << line;
    }
    // Only trailing empty lines are dropped; those in between stay, as callers address lines by
    // position.
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// Either the text itself, or the text that its Base64 holds, when that has comment lines.
QByteArray fileText(const QByteArray &text)
{
    if (text.contains("untrusted comment:"))
        return text;
    if (auto decoded = strictBase64(text); decoded && decoded->contains("untrusted comment:"))
        return *decoded;
    return text;
}

} // namespace

std::optional<PublicKey> parsePublicKey(const QByteArray &text, QString *error)
{
    auto fail = [error](const char *message) -> std::optional<PublicKey> {
        if (error)
            *error = QString::fromLatin1(message);
        return std::nullopt;
    };
    const QList<QByteArray> keyLines = lines(fileText(text.trimmed()));
    if (keyLines.isEmpty())
        return fail("Clé publique absente");
    // A key may come with its comment line or as the bare Base64 line alone.
    const QByteArray keyLine = keyLines.size() >= 2 && keyLines[0].startsWith("untrusted comment:") ? keyLines[1] : keyLines[0];
    const auto decoded = strictBase64(keyLine);
    // Two algorithm bytes, 8 of key id and 32 of key make exactly 42, which gives verify() a key
    // of the length libsodium reads.
    if (!decoded || decoded->size() != 2 + kKeyIdBytes + crypto_sign_PUBLICKEYBYTES || !decoded->startsWith("Ed"))
        return fail("Clé publique invalide");
    return PublicKey{decoded->mid(2, kKeyIdBytes), decoded->mid(2 + kKeyIdBytes)};
}

Verified verify(const PublicKey &key, const QByteArray &signature, const QByteArray &data)
{
    auto fail = [](const char *message) { return Verified{false, QString::fromUtf8(message), {}}; };
    if (!sodiumReady())
        return fail("Vérification de signature indisponible");
    const QList<QByteArray> sigLines = lines(fileText(signature.trimmed()));
    // The four lines are, in order: untrusted comment, signature, trusted comment, signature of
    // that comment.
    if (sigLines.size() < 4 || !sigLines[0].startsWith("untrusted comment:") || !sigLines[2].startsWith("trusted comment: "))
        return fail("Signature illisible");
    const auto sig = strictBase64(sigLines[1]);
    const auto global = strictBase64(sigLines[3]);
    if (!sig || sig->size() != 2 + kKeyIdBytes + crypto_sign_BYTES || !global || global->size() != crypto_sign_BYTES)
        return fail("Signature illisible");

    const QByteArray algorithm = sig->left(2);
    if (algorithm != "Ed" && algorithm != "ED")
        return fail("Algorithme de signature inconnu");
    // The id only tells keys apart and gives a clearer message; the proof is the signature check
    // below.
    if (sig->mid(2, kKeyIdBytes) != key.keyId)
        return fail("La signature provient d'une autre clé");

    QByteArray message = data;
    // "Ed" signs the data itself, "ED" its 64-byte BLAKE2b hash. Resizing detaches message, so
    // data stays intact as the hash input.
    if (algorithm == "ED") {
        message.resize(crypto_generichash_BYTES_MAX);
        crypto_generichash(reinterpret_cast<unsigned char *>(message.data()), message.size(),
                           reinterpret_cast<const unsigned char *>(data.constData()), data.size(), nullptr, 0);
    }
    const auto *pk = reinterpret_cast<const unsigned char *>(key.key.constData());
    const QByteArray fileSignature = sig->mid(2 + kKeyIdBytes);
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(fileSignature.constData()),
                                    reinterpret_cast<const unsigned char *>(message.constData()), message.size(), pk) != 0)
        return fail("Signature invalide");

    const QByteArray comment = sigLines[2].mid(int(qstrlen("trusted comment: ")));
    // The signature bytes come first, which ties the comment to this very signature: a comment
    // "v1" is checked as 64 + 2 = 66 bytes.
    const QByteArray covered = fileSignature + comment;
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(global->constData()),
                                    reinterpret_cast<const unsigned char *>(covered.constData()), covered.size(), pk) != 0)
        return fail("Commentaire de signature invalide");
    // The comment is handed out only once both checks have passed; the untrusted one is covered by
    // neither and is not returned.
    return {true, {}, QString::fromUtf8(comment)};
}

} // namespace minisign
