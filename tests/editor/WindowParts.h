#pragma once

#include <QAction>
#include <QWidget>

#include <gtest/gtest.h>

// Tests reach the window's parts by their class and its actions by their
// object names, as the window itself never lists them.
template <class TPart>
TPart& PartOf(const QWidget& window)
{
    TPart* part = window.findChild<TPart*>();
    EXPECT_NE(part, nullptr);
    return *part;
}

inline QAction* ActionOf(const QWidget& window, const char* name)
{
    QAction* action = window.findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
}
