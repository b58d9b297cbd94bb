// SPDX-License-Identifier: GPL-3.0-or-later
// xdotool as the tests on a real X screen run it: keys typed and windows focused by the X server.
#pragma once

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>

// Started in a UTF-8 locale, whatever the caller's: xdotool reads its text in the locale's
// encoding (a bare system has no LANG, and é would be typed as two other keys).
inline void lancer_xdotool(QProcess& xdotool, const QStringList& arguments)
{
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    xdotool.setProcessEnvironment(environnement);
    xdotool.start(QStringLiteral("xdotool"), arguments);
}

// Run to its end; true when it did what it was asked.
inline bool xdotool(const QStringList& arguments)
{
    QProcess xdotool;
    lancer_xdotool(xdotool, arguments);
    return xdotool.waitForFinished() && xdotool.exitStatus() == QProcess::NormalExit
        && xdotool.exitCode() == 0;
}

// The keycode of function key Fn on the X server, for xdotool's "key". Named, a function key comes
// with Alt from unstable's xdotool, which Qt rightly reads as Alt+Fn.
inline QString touche_de_fonction(int n)
{
    QProcess xkbcomp;
    xkbcomp.start(QStringLiteral("xkbcomp"),
        { QStringLiteral("-xkb"), qEnvironmentVariable("DISPLAY"), QStringLiteral("-") });
    if (!xkbcomp.waitForFinished())
        return {};
    const QRegularExpression code(
        QStringLiteral("^\\s*<FK%1>\\s*=\\s*(\\d+);").arg(n, 2, 10, QLatin1Char('0')),
        QRegularExpression::MultilineOption);
    return code.match(QString::fromLatin1(xkbcomp.readAllStandardOutput())).captured(1);
}

// The window of that exact title gets the focus, as a click would give it.
inline bool donner_le_focus(const QString& titre)
{
    return xdotool({ QStringLiteral("search"), QStringLiteral("--name"),
        QLatin1Char('^') + titre + QLatin1Char('$'), QStringLiteral("windowfocus"),
        QStringLiteral("--sync") });
}

// Runs the events until the condition holds or `ms` have passed; true if it holds. A loop of its
// own, woken by each event, as the game's: QTest's waits sleep 10 ms between their turns.
inline bool attendre_que(const std::function<bool()>& condition, int ms = 15000)
{
    const QDeadlineTimer fin(ms);
    QEventLoop boucle;
    QTimer tour;
    QObject::connect(&tour, &QTimer::timeout, &boucle, [&] {
        if (condition() || fin.hasExpired())
            boucle.quit();
    });
    tour.start(20);
    if (!condition())
        boucle.exec();
    return condition();
}
