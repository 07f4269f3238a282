#pragma once
// The fixture of the end-to-end suites: the test build of the programs (testbin/) copied into a fresh
// "build folder", run in their own processes with a fresh home and XDG tree. Their start hooks
// answer the boxes (LOGVEN_TEST_ANSWERS), log them (LOGVEN_TEST_BOXLOG) and press the installer's
// buttons, so no run waits for a person; the programs that users run (bin/) read none of these.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <map>
#include <set>
#include <string>

#include "TempHome.h"

namespace logven::testing {

inline const QString kBin = QStringLiteral(LOGVEN_TESTBIN_DIR);
inline const QStringList kShipped{"LOGVEN",     "logven-notepad", "logven-help",  "logven-reg",  "logven-cli",
                                  "LOGVEN.TXT", "LOGVEN.HLP",     "logven-cli.1", "logven-reg.1"};
inline const QStringList kPrograms{"LOGVEN", "logven-notepad", "logven-help", "logven-reg", "logven-cli"};

using Tree = std::set<QString>;

// Every file and folder below a folder, as paths relative to it ("d/" for a folder).
inline Tree treeOf(const QString& folder) {
  Tree tree;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    tree.insert(path.mid(folder.size() + 1) + (it.fileInfo().isDir() && !it.fileInfo().isSymLink() ? "/" : ""));
  }
  return tree;
}

// A path with each of its folders ("a/b/c" gives "a/", "a/b/", "a/b/c").
inline Tree withFolders(const QString& path) {
  Tree tree{path};
  for (qsizetype at = path.indexOf('/'); at >= 0 && at + 1 < path.size(); at = path.indexOf('/', at + 1))
    tree.insert(path.left(at + 1));
  return tree;
}

inline Tree operator+(Tree a, const Tree& b) {
  a.insert(b.begin(), b.end());
  return a;
}

inline Tree operator-(Tree a, const Tree& b) {
  for (const auto& p : b) a.erase(p);
  return a;
}

inline std::string listed(const Tree& tree) {
  std::string out;
  for (const auto& p : tree) out += "  " + p.toStdString() + "\n";
  return out;
}

// The icon drawings of the source tree, as the theme keeps them.
inline Tree iconFiles() {
  Tree icons = withFolders(".local/share/icons/hicolor/scalable/apps/logven.svg");
  const QString source = QStringLiteral(LOGVEN_SOURCE_DIR "/icons/hicolor");
  for (const QString& size : QDir(source).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (QFileInfo::exists(source + "/" + size + "/apps/logven.png"))
      icons = icons + withFolders(".local/share/icons/hicolor/" + size + "/apps/logven.png");
  return icons;
}

inline QString readText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The value of a key of a desktop entry, unescaped as a string value.
inline QString entryValue(const QString& path, const QString& key) {
  for (const QString& line : readText(path).split('\n')) {
    if (!line.startsWith(key + "=")) continue;
    QString value = line.mid(key.size() + 1), out;
    for (qsizetype i = 0; i < value.size(); ++i) {
      if (value[i] == '\\' && i + 1 < value.size()) {
        const QChar c = value[++i];
        out += c == 'n' ? QChar('\n') : c == 't' ? QChar('\t') : c == 'r' ? QChar('\r') : c;
      } else {
        out += value[i];
      }
    }
    return out;
  }
  return {};
}

// The Exec line of an entry as program and arguments (the quoting of the desktop-entry rules).
inline QStringList execCommand(const QString& entry) {
  const QString exec = entryValue(entry, "Exec");
  QStringList args;
  QString arg;
  bool quoted = false, any = false;
  for (qsizetype i = 0; i < exec.size(); ++i) {
    const QChar c = exec[i];
    if (quoted && c == '\\' && i + 1 < exec.size()) {
      arg += exec[++i];
    } else if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any || !arg.isEmpty()) args << arg;
      arg.clear();
      any = false;
    } else if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') {
      arg += exec[++i];
    } else {
      arg += c;
    }
  }
  if (any || !arg.isEmpty()) args << arg;
  return args;
}

struct Result {
  int exitCode = -1;
  QString out, err;
};

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    root = QString::fromStdString(makeTempDir("e2e"));
    home = root + "/home";
    dataHome = home + "/.local/share";
    configHome = home + "/.config";
    for (const QString& d : {home, dataHome, configHome, root + "/run", root + "/tmp"}) QDir().mkpath(d);
    QFile::setPermissions(root + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    boxLog = root + "/boxes.log";
    build = root + "/build/bin";
    QDir().mkpath(build);
    for (const QString& name : kShipped) {
      ASSERT_TRUE(QFile::copy(kBin + "/" + name, build + "/" + name)) << name.toStdString();
      QFile::setPermissions(build + "/" + name, QFile::permissions(kBin + "/" + name));
    }
    installed = home + "/VuVIRU32/LOGVEN";
  }

  QProcessEnvironment environment(const std::map<QString, QString>& extra) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", configHome);
    env.insert("XDG_DATA_HOME", dataHome);
    env.insert("XDG_CACHE_HOME", root + "/cache");  // the fonts' cache is not the program's doing
    env.remove("XDG_MENU_PREFIX");
    env.insert("XDG_CONFIG_DIRS", root + "/xdg");  // no desktop's root menu, unless a test gives one
    env.insert("XDG_RUNTIME_DIR", root + "/run");
    env.insert("TMPDIR", root + "/tmp");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LOGVEN_TEST_BOXLOG", boxLog);
    env.insert("LOGVEN_TEST_ANSWERS", "");  // messages answered, questions "no", unless a test says
    for (const auto& [k, v] : extra) env.insert(k, v);
    return env;
  }

  Result run(const QString& program, const QStringList& args, const std::map<QString, QString>& extra = {},
             int timeoutMs = 30000) const {
    QProcess p;
    p.setProcessEnvironment(environment(extra));
    p.setWorkingDirectory(root);
    p.start(program, args);
    Result r;
    if (!p.waitForFinished(timeoutMs)) {
      p.kill();
      p.waitForFinished();
      ADD_FAILURE() << program.toStdString() << " did not end in time";
      return r;
    }
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
  }

  QString boxes() const {
    QFile f(boxLog);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  // Waits for another process (the detached self-removal copy) to log a box.
  bool waitForBox(const QString& text, int timeoutMs = 30000) const {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
      if (boxes().contains(text)) return true;
      QThread::msleep(100);
    }
    return false;
  }

  QString reg(const QStringList& args) const { return run(build + "/logven-reg", args).out; }

  void install(const std::map<QString, QString>& extra = {}) {
    std::map<QString, QString> env{{"LOGVEN_TEST_ANSWERS", "6"}, {"LOGVEN_TEST_PRESS", "Button3"}};
    for (const auto& [k, v] : extra) env[k] = v;
    Result r = run(build + "/LOGVEN", {}, env);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_TRUE(boxes().contains("登録完了です。")) << boxes().toStdString();
  }

  // Runs an uninstall (the command of the uninstall item) and waits for the copy to report.
  void uninstall(const QStringList& command, const QString& answers) {
    QFile::remove(boxLog);
    ASSERT_FALSE(command.isEmpty());
    Result un = run(command.first(), command.mid(1), {{"LOGVEN_TEST_ANSWERS", answers}});
    EXPECT_EQ(un.exitCode, 0) << un.err.toStdString();
    ASSERT_TRUE(waitForBox("アンインスツールが完了しました")) << boxes().toStdString();
    // The copy has reported; let it end before the home is looked at.
    QThread::msleep(300);
  }

  // Runs desktop-file-validate on a file; "" when it is accepted without error or warning.
  static QString validate(const QString& file) {
    QProcess p;
    p.start("desktop-file-validate", {file});
    if (!p.waitForFinished(30000)) return "desktop-file-validate did not end";
    const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || out.contains("error:") ||
        out.contains("warning:"))
      return out.isEmpty() ? QString("exit code %1").arg(p.exitCode()) : out;
    return {};
  }

  QString relative(const QString& path) const { return path.mid(home.size() + 1); }

  QString root, home, dataHome, configHome, boxLog, build, installed;
};

}  // namespace logven::testing
