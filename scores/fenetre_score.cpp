// SPDX-License-Identifier: GPL-3.0-or-later
// What the two end-of-game score windows share.
#include "scores/fenetre_score.h"

#include "game/annonces_jeu.h"
#include "platform/adaptateurs_qt.h"
#include "platform/contraste.h"
#include "platform/images_ecran.h"
#include "platform/lecteur_attendu.h"
#include "platform/parties_accessibles.h"
#include "platform/services.h"
#include "scores/records.h"
#include "settings/configuration.h"
#include "settings/sons.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QWindow>
#include <algorithm>

void tenir_dans_la_largeur(std::initializer_list<QLabel*> etiquettes, double taille_min)
{
    QFont police = (*etiquettes.begin())->font();
    auto deborde = [&police](const QLabel* l) {
        const int place = l->contentsRect().width() - 2 * l->margin() - 2;
        return QFontMetrics(police).horizontalAdvance(l->text()) > place;
    };
    while (police.pointSizeF() > taille_min
        && std::any_of(etiquettes.begin(), etiquettes.end(), deborde))
        police.setPointSizeF(police.pointSizeF() - 0.5);
    for (QLabel* l : etiquettes) {
        QFont f = l->font();
        f.setPointSizeF(police.pointSizeF());
        l->setFont(f);
    }
}

FenetreScore::FenetreScore(
    Etat& etat, Services& services, QWidget* jeu, QWidget* menu, const char* nom)
    : QWidget(menu, Qt::Window)
    , etat_(etat)
    , services_(services)
    , jeu_(jeu)
    , menu_(menu)
{
    setObjectName(QLatin1String(nom));
    donner_role(this, QAccessible::Dialog);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Scores"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(305, 308);

    // Light grey under the picture, should the picture be missing.
    setAutoFillBackground(true);
    QPalette gris = palette();
    gris.setColor(QPalette::Window, QColor(192, 192, 192));
    // The captions are read on the light picture whatever the desktop's colours.
    gris.setColor(QPalette::WindowText, Qt::black);
    setPalette(gris);
    fond_ = image_pour_ecran(QStringLiteral(":/images/fond_scores.png"), devicePixelRatioF());

    QFont grasse = font();
    grasse.setBold(true);

    Label16 = new QLabel(QStringLiteral("Records :"), this);
    Label16->setObjectName(QStringLiteral("Label16"));
    Label16->setGeometry(16, 150, 120, 18);
    Label16->setFont(grasse);

    // Green on the designed mid grey reads at 2.9:1 only: the grey is darkened until it reads.
    QPalette vert_sur_gris = palette();
    vert_sur_gris.setColor(QPalette::Window, FOND_DES_RECORDS);
    vert_sur_gris.setColor(QPalette::WindowText, QColor(0, 255, 0));
    for (std::size_t r = 0; r < 3; ++r) {
        const int y = 172 + int(r) * 25;
        Label14[r] = new QLabel(this);
        Label14[r]->setObjectName(QStringLiteral("Label14_%1").arg(r));
        Label14[r]->setGeometry(16, y, 86, 21);
        Label14[r]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label15[r] = new QLabel(this);
        Label15[r]->setObjectName(QStringLiteral("Label15_%1").arg(r));
        Label15[r]->setGeometry(108, y, 181, 21);
        Label15[r]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        for (QLabel* l : { Label14[r], Label15[r] }) {
            l->setTextFormat(Qt::PlainText); // a name that looks like markup shows as typed
            l->setAutoFillBackground(true);
            l->setPalette(vert_sur_gris);
            l->setFont(grasse);
            l->setMargin(3);
        }
    }

    Command1 = new QPushButton(QStringLiteral("&Menu"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(107, 262, 91, 28);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    sortir_par_echap(this, [this] { Command1->click(); });
}

void FenetreScore::inscrire(
    TableRecords& table, qint64 score, const QString& derniere_ligne, const QString& score_dit)
{
    const bool sans_faute = &table == &table_records(etat_, true, etat_.nb_lettres);
    // On screen before the name is asked over it, and before the record's sound.
    montrer_avant_de_demander();
    // The game is over: the sound takes no one's time, and comes before the name is asked. The
    // table is the file's, with what another copy of the game saved.
    relire_records(etat_);
    const auto rang = rang_battu(table, score);
    // Said in the name box when there is one (a reader cuts what a window says when another
    // opens over it), else by this window, after its own texts.
    QString dit = derniere_ligne;
    if (rang)
        dit += QLatin1Char(' ') + score_dit
            + QStringLiteral(" Nouveau record, %1 place.")
                  .arg(*rang == 0 ? QStringLiteral("1re") : QStringLiteral("%1e").arg(*rang + 1));
    services_.annonces.annoncer(this, dit.trimmed());
    if (rang)
        jouer_son_si_actifs(etat_, services_, SON_RECORD);
    // Saved before it is shown, so that the table shown holds what the other copy saved too. A
    // failed rewrite has told the player; the table stays as changed in memory.
    enregistrer_record(etat_, table, score, services_.boites);
    for (std::size_t r = 0; r < 3; ++r) {
        Label14[r]->setText(table[r].points);
        Label15[r]->setText(table[r].nom);
        Label14[r]->setAccessibleName(annonce_rang(r, table[r], sans_faute));
        tenir_dans_la_largeur({ Label15[r] });
    }
}

void FenetreScore::montrer_avant_de_demander()
{
    show();
    raise();
    activateWindow();
    // Bounded: a window that the screen never shows still asks the name.
    QElapsedTimer attente;
    attente.start();
    while (windowHandle() && !windowHandle()->isExposed() && attente.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    repaint();
}

void FenetreScore::lire_avec_le_chiffre(QLabel* legende, QLabel* chiffre)
{
    // Without its colon, which a reader set to say most punctuation says aloud.
    QString texte = legende->text().trimmed();
    if (texte.endsWith(QLatin1Char(':')))
        texte = texte.chopped(1).trimmed();
    legende->setAccessibleName(texte + QStringLiteral(" ") + chiffre->text().trimmed());
}

void FenetreScore::ordonner_pour_la_lecture(std::initializer_list<QWidget*> avant)
{
    // A screen reader goes through the children in their order; raising one puts it last.
    for (QWidget* w : avant)
        w->raise();
    Label16->raise();
    for (std::size_t r = 0; r < 3; ++r) {
        Label14[r]->raise();
        Label15[r]->raise();
    }
    Command1->raise();
}

void FenetreScore::paintEvent(QPaintEvent*)
{
    QPainter(this).drawPixmap(0, 0, fond_);
}

void FenetreScore::closeEvent(QCloseEvent* evenement)
{
    // "&Menu" and the close box lead back alike; the next game gets a new game window, and the
    // menu comes back once a screen reader has read the key that pressed the button.
    laisser_le_lecteur_lire();
    evenement->accept();
    if (menu_)
        menu_->show();
    if (jeu_)
        jeu_->deleteLater();
}
