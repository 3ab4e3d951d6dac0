// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's part of the schedule: the words due today and a test of them. Both stay
// hidden until the dictionary has memory, so the classic window is unchanged without it.
#include "ULexmira.h"
#include "platform/Translate.h"

#include <QAction>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

void TFMain::buildReviewAction()
{
    ActionReviewDue = new QAction(QIcon(QStringLiteral(":/icons/review.svg")), QString(), this);
    ActionReviewDue->setObjectName(QStringLiteral("ActionReviewDue"));
    ActionReviewDue->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
    ActionReviewDue->setShortcutContext(Qt::WindowShortcut);
    ActionReviewDue->setVisible(false);
    ToolBar1->addAction(ActionReviewDue);
    if (auto *b = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(ActionReviewDue))) {
        b->setObjectName(QStringLiteral("ToolButtonReviewDue"));
        b->setMinimumWidth(64);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(ActionReviewDue, &QAction::triggered, this, [this] { emit reviewRequested(); });
}

void TFMain::buildDuePanel()
{
    PanelDue = new QLabel;
    PanelDue->setObjectName(QStringLiteral("PanelDue"));
    PanelDue->setContentsMargins(4, 0, 4, 0);
    PanelDue->setVisible(false);
    StatusBar->addWidget(PanelDue);
}

void TFMain::showDueCount(int count)
{
    m_dueCount = count;
    const bool shown = count >= 0;
    if (shown)
        PanelDue->setText(Lexmira::tr("Due today: %1").arg(count));
    PanelDue->setVisible(shown);
    ActionReviewDue->setVisible(shown);
    fitToolbar();
}

void TFMain::fitToolbar()
{
    // Every caption whole: Review and the longer Turkish captions need more than the width
    // the window was laid out with. Wider only.
    const int need = ToolBar1->sizeHint().width();
    if (width() < need)
        resize(need, height());
}
