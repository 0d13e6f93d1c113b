// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A random user at the keyboard and mouse of one window: every call of step() does one
// thing a user can do (a key, a paste, a click, a drag, a wheel turn, Tab) through the
// same event paths as real input, and remembers a short description of it.
#include <QPoint>
#include <QString>
#include <deque>
#include <random>
#include <string>

class QWidget;

class RandomUser {
public:
    RandomUser(QWidget* window, QWidget* area, std::uint32_t seed);

    // One random action. Never leaves a mouse button held.
    void step();
    // A held button or a drag resting outside the cells, long enough for their timers.
    void holdWithTimers();

    // The latest actions, oldest first, for a failure report.
    QString recentActions() const;

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    QWidget* focusTarget() const;
    QChar randomChar();
    QString randomText(int maxLength);
    Qt::KeyboardModifiers randomModifiers();
    // A point of the area, mostly on the year field and the grids; and the widget under it.
    QPoint randomAreaPoint();
    QWidget* widgetAt(QPoint areaPos, QPoint* local) const;

    void typeCharacter();
    void pressEditingKey();
    void pressNavigationKey();
    void paste();
    void pressTab();
    void click();
    void doubleClick();
    void drag();
    void turnWheel();
    void hover();

    void note(const QString& action);

    QWidget* window_;
    QWidget* area_;
    std::mt19937 rng_;
    std::deque<QString> recent_;
};
