#pragma once
// A minisign key pair made by the real minisign tool, without a password, and signatures
// made with it: what the release process hands to the update server.
#include <QByteArray>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class SigningKit
{
public:
    SigningKit()
    {
        run({QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-p"), path("pub"), QStringLiteral("-s"), path("sec")});
    }

    // Base64 of the public-key file, as the updater's setting holds it.
    QByteArray publicKey() const { return read("pub").toBase64(); }

    // Base64 of the .minisig file, as the manifest carries it.
    QString sign(const QByteArray &data, const QString &trustedComment, bool legacy = false) const
    {
        QFile file(path("data"));
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            ADD_FAILURE() << "cannot write the file to sign";
        file.close();
        QStringList arguments{QStringLiteral("-S"), QStringLiteral("-s"), path("sec"), QStringLiteral("-m"), path("data"),
                              QStringLiteral("-x"), path("data.minisig"), QStringLiteral("-t"), trustedComment};
        if (legacy)
            arguments << QStringLiteral("-l");
        run(arguments);
        return QString::fromLatin1(read("data.minisig").toBase64());
    }

private:
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    QByteArray read(const char *name) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return file.readAll();
    }

    void run(const QStringList &arguments) const
    {
        QProcess process;
        process.start(QStringLiteral("minisign"), arguments);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    }

    QTemporaryDir m_dir;
};
