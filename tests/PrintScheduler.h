#pragma once
// A CUPS scheduler of the test program's own: configuration, spool, logs and
// socket in a fresh folder, no printers at first, and this process (libcups,
// and so Qt's print support) and the programs it starts talking to it and to no
// other. Its queues are cups-pdf queues, each writing the PDFs it prints into a
// folder of its own.
//
// libcups reads CUPS_SERVER once, at its first use, so the scheduler must run
// before the first printer of the process is made: start it from a global test
// environment (PrintSchedulerEnvironment).
//
// cups-pdf reads its settings only from /etc/cups, a path built into it. A
// queue whose device is "cups-pdf:/NAME" reads /etc/cups/cups-pdf-NAME.conf
// instead of the system's cups-pdf.conf, so each queue gets such a file, under
// a name no system queue has (it holds this process's id), removed with the
// queue; the system's own settings stay untouched. Writing there takes root,
// as does running cups-pdf: the scheduler runs it as root only when it is root
// itself.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>

namespace brov::test {

class PrintScheduler {
public:
    ~PrintScheduler() { stop(); }

    // Starts cupsd; false (with error() saying why) when it does not answer.
    bool start()
    {
        if (!root_.isValid())
            return fail(QStringLiteral("no temporary folder"));
        // The filters run as the scheduler's user "lp": they must reach the spool.
        QFile::setPermissions(root_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                | QFile::ExeOther);
        for (const char* sub : {"etc", "client", "spool/tmp", "cache", "state", "log", "out"})
            QDir(root_.path()).mkpath(QString::fromLatin1(sub));
        write(QStringLiteral("etc/cupsd.conf"), "Listen " + path("s").toUtf8() + "\n" +
                                                    "Browsing No\n"
                                                    "BrowseLocalProtocols none\n"
                                                    "DefaultAuthType None\n"
                                                    "WebInterface No\n"
                                                    "LogLevel info\n"
                                                    // Anyone on the socket may manage queues.
                                                    "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                    "<Policy default>\n  <Limit All>\n    Order allow,deny\n"
                                                    "    Allow all\n  </Limit>\n</Policy>\n");
        const QByteArray r = root_.path().toUtf8();
        write(QStringLiteral("etc/cups-files.conf"), "ServerRoot " + r + "/etc\n" +
                                                         "ServerBin /usr/lib/cups\n"
                                                         "DataDir /usr/share/cups\n"
                                                         "RequestRoot " + r + "/spool\n"
                                                         "TempDir " + r + "/spool/tmp\n"
                                                         "CacheDir " + r + "/cache\n"
                                                         "StateDir " + r + "/state\n"
                                                         "ErrorLog " + r + "/log/error_log\n"
                                                         "AccessLog " + r + "/log/access_log\n"
                                                         "PageLog " + r + "/log/page_log\n"
                                                         "SystemGroup root\n"
                                                         "FileDevice No\n");
        // The client side: this scheduler, no system client.conf or lpoptions,
        // and no default printer from the environment.
        qputenv("CUPS_SERVER", path("s").toUtf8());
        qputenv("CUPS_SERVERROOT", path("client").toUtf8());
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");

        cupsd_ = std::make_unique<QProcess>();
        cupsd_->setProcessChannelMode(QProcess::MergedChannels);
        cupsd_->start(QStringLiteral("/usr/sbin/cupsd"),
                      {"-f", "-c", path("etc/cupsd.conf"), "-s", path("etc/cups-files.conf")});
        if (!cupsd_->waitForStarted())
            return fail(QStringLiteral("cupsd does not start: ") + cupsd_->errorString());
        QElapsedTimer waited;
        waited.start();
        while (!answers()) {
            if (cupsd_->state() != QProcess::Running || waited.elapsed() > 30000)
                return fail(QStringLiteral("cupsd does not answer: ") + QString::fromLocal8Bit(cupsd_->readAll()) +
                            log());
            QThread::msleep(100);
        }
        return true;
    }

    void stop()
    {
        for (const QString& name : QStringList(queues_))
            removeQueue(name);
        if (cupsd_ && cupsd_->state() != QProcess::NotRunning) {
            cupsd_->terminate();
            if (!cupsd_->waitForFinished(10000))
                cupsd_->kill();
            cupsd_->waitForFinished();
        }
        cupsd_.reset();
    }

    const QString& error() const { return error_; }

    // A queue name of this process's own.
    static QString queueName(const char* which)
    {
        return QStringLiteral("brovantide-test-%1-%2").arg(::getpid()).arg(QString::fromLatin1(which));
    }

    // A cups-pdf queue writing into outputFolder(name), empty, accepting jobs.
    bool addQueue(const QString& name, bool asDefault)
    {
        const QString out = outputFolder(name);
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        QDir().mkpath(path("cups-pdf/" + name));
        QFile conf(backendConf(name));
        if (!conf.open(QIODevice::WriteOnly))
            return fail(conf.fileName() + QStringLiteral(": ") + conf.errorString() +
                        QStringLiteral(" (the printing tests run as root)"));
        conf.write("Out " + out.toUtf8() + "\nAnonDirName " + out.toUtf8() + "\nSpool " +
                   path("cups-pdf/" + name).toUtf8() + "\nLog " + path("log").toUtf8() + "\nGrp root\n");
        conf.close();
        queues_ << name;
        // The PDF reaches cups-pdf as PostScript; the default converter turns
        // its fonts into shapes without text, pdftocairo keeps text to read.
        if (!run(QStringLiteral("lpadmin"), {"-p", name, "-E", "-v", "cups-pdf:/" + name, "-P",
                                             QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"), "-o",
                                             QStringLiteral("pdftops-renderer-default=pdftocairo")}))
            return false;
        return !asDefault || run(QStringLiteral("lpadmin"), {"-d", name});
    }

    bool removeQueue(const QString& name)
    {
        queues_.removeAll(name);
        QFile::remove(backendConf(name));
        return run(QStringLiteral("lpadmin"), {"-x", name});
    }

    QString outputFolder(const QString& queue) const { return path("out/" + queue); }

    // The PDFs the queue has written, once no job is left to finish (or the
    // time is up: then error() has the logs).
    QStringList waitForOutput(const QString& queue, int count)
    {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            QProcess lpstat;
            lpstat.start(QStringLiteral("lpstat"), {"-o"});
            lpstat.waitForFinished();
            const bool busy = !lpstat.readAllStandardOutput().trimmed().isEmpty();
            const QStringList pdfs = QDir(outputFolder(queue)).entryList({"*.pdf"}, QDir::Files, QDir::Name);
            if (!busy && pdfs.size() >= count) {
                QStringList paths;
                for (const QString& p : pdfs)
                    paths << outputFolder(queue) + '/' + p;
                return paths;
            }
            if (waited.elapsed() > 60000) {
                fail(QStringLiteral("no output from %1; jobs left: %2").arg(queue, busy ? "some" : "none") + log() +
                     confinement());
                return {};
            }
            QThread::msleep(200);
        }
    }

private:
    QString path(const QString& relative) const { return root_.filePath(relative); }
    static QString backendConf(const QString& queue) { return "/etc/cups/cups-pdf-" + queue + ".conf"; }

    void write(const QString& relative, const QByteArray& bytes) const
    {
        QFile f(path(relative));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }

    static bool answers()
    {
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), {"-r"});
        lpstat.waitForFinished();
        return lpstat.readAllStandardOutput().trimmed() == "scheduler is running";
    }

    bool run(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return fail(program + ' ' + args.join(' ') + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll()));
        return true;
    }

    QString log() const
    {
        QString text;
        for (const QString& name : QDir(path("log")).entryList(QDir::Files)) {
            QFile f(path("log/" + name));
            if (f.open(QIODevice::ReadOnly))
                text += "\n--- " + name + " ---\n" + QString::fromLocal8Bit(f.readAll().right(4000));
        }
        return text;
    }

    // Debian's AppArmor profile for cups-pdf, where it is enforced, lets the
    // backend read no settings but the system's.
    static QString confinement()
    {
        QFile profiles(QStringLiteral("/sys/kernel/security/apparmor/profiles"));
        if (!profiles.open(QIODevice::ReadOnly))
            return QString();
        for (const QByteArray& line : profiles.readAll().split('\n')) {
            if (line.startsWith("/usr/lib/cups/backend/cups-pdf ") && line.contains("enforce"))
                return QStringLiteral("\nAppArmor confines cups-pdf: it cannot read ") + backendConf(QStringLiteral("*"));
        }
        return QString();
    }

    bool fail(const QString& why)
    {
        error_ = why;
        return false;
    }

    QTemporaryDir root_;
    std::unique_ptr<QProcess> cupsd_;
    QStringList queues_;
    QString error_;
};

// Runs the scheduler for the whole test program; a scheduler that cannot
// start fails the program rather than letting its tests pass unprinted.
class PrintSchedulerEnvironment : public ::testing::Environment {
public:
    static PrintScheduler& scheduler()
    {
        static PrintScheduler instance;
        return instance;
    }
    void SetUp() override { ASSERT_TRUE(scheduler().start()) << scheduler().error().toStdString(); }
    void TearDown() override { scheduler().stop(); }
};

} // namespace brov::test
