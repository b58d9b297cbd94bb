// SPDX-License-Identifier: GPL-3.0-or-later
// The accessible interfaces of painted widgets and of widgets given a role.
#include "platform/parties_accessibles.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

namespace {

const char* const PROPRIETE_ROLE = "tirvane_role_accessible";

class InterfacePeinte;

// One painted part: no object of its own, it asks its widget what it reads at each query.
class InterfacePartie : public PartieSansObjet
{
public:
    InterfacePartie(InterfacePeinte* parent, int indice)
        : parent_(parent)
        , indice_(indice)
    { }

    bool isValid() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& action) override;

private:
    PartiesAccessibles::Partie partie() const;

    InterfacePeinte* parent_;
    int indice_;
};

class InterfacePeinte : public QAccessibleWidget
{
public:
    InterfacePeinte(QWidget* widget, PartiesAccessibles* parties)
        : QAccessibleWidget(widget, parties->role_accessible())
        , parties_(parties->acces())
    { }

    bool vivant() const { return *parties_ != nullptr; }
    QWidget* widget_peint() const { return vivant() ? widget() : nullptr; }
    QList<PartiesAccessibles::Partie> lire() const
    {
        return vivant() ? (*parties_)->parties() : QList<PartiesAccessibles::Partie>();
    }
    void activer(int indice) const
    {
        if (vivant())
            (*parties_)->activer_partie(indice);
    }

    int childCount() const override { return int(lire().size()); }

    QAccessibleInterface* child(int indice) const override
    {
        auto* moi = const_cast<InterfacePeinte*>(this);
        return enfants_.enfant(
            indice, childCount(), [moi](int i) { return new InterfacePartie(moi, i); });
    }

    int indexOfChild(const QAccessibleInterface* enfant) const override
    {
        return enfants_.indice_de(enfant, childCount());
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!vivant())
            return nullptr;
        const QPoint point = widget()->mapFromGlobal(QPoint(x, y));
        const auto parties = lire();
        for (int i = 0; i < parties.size(); ++i)
            if (parties[i].zone.contains(point))
                return child(i);
        return nullptr;
    }

private:
    // The parts, while the widget's class is not destroyed: the widget itself is, until then.
    std::shared_ptr<PartiesAccessibles* const> parties_;
    mutable EnfantsFaits enfants_;
};

bool InterfacePartie::isValid() const
{
    return parent_->vivant() && indice_ < parent_->childCount();
}

QWindow* InterfacePartie::window() const
{
    return parent_->window();
}

QAccessibleInterface* InterfacePartie::parent() const
{
    return parent_;
}

PartiesAccessibles::Partie InterfacePartie::partie() const
{
    const auto parties = parent_->lire();
    return indice_ < parties.size() ? parties[indice_] : PartiesAccessibles::Partie {};
}

QString InterfacePartie::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return partie().nom;
    case QAccessible::Description:
        return partie().description;
    default:
        return {};
    }
}

QRect InterfacePartie::rect() const
{
    QWidget* w = parent_->widget_peint();
    if (!w)
        return {};
    const QRect zone = partie().zone;
    return { w->mapToGlobal(zone.topLeft()), zone.size() };
}

QAccessible::Role InterfacePartie::role() const
{
    return partie().role;
}

QAccessible::State InterfacePartie::state() const
{
    QAccessible::State etat;
    QWidget* w = parent_->widget_peint();
    etat.invisible = !w || !w->isVisible();
    etat.readOnly = true;
    return etat;
}

void* InterfacePartie::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface && partie().pressable)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList InterfacePartie::actionNames() const
{
    return partie().pressable ? QStringList { pressAction() } : QStringList {};
}

void InterfacePartie::doAction(const QString& action)
{
    if (action == pressAction() && partie().pressable)
        parent_->activer(indice_);
}

QAccessibleInterface* usine(const QString&, QObject* objet)
{
    auto* widget = qobject_cast<QWidget*>(objet);
    if (!widget)
        return nullptr;
    if (auto* parties = dynamic_cast<PartiesAccessibles*>(widget))
        return new InterfacePeinte(widget, parties);
    const QVariant role = widget->property(PROPRIETE_ROLE);
    if (role.isValid())
        return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
    return nullptr;
}

void installer_usine()
{
    static const bool installee = [] {
        QAccessible::installFactory(usine);
        return true;
    }();
    Q_UNUSED(installee);
}

} // namespace

PartiesAccessibles::PartiesAccessibles()
{
    installer_usine();
}

void partie_changee(QWidget* widget, int indice)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent evenement(widget, QAccessible::NameChanged);
    evenement.setChild(indice);
    QAccessible::updateAccessibility(&evenement);
}

void donner_role(QWidget* widget, QAccessible::Role role)
{
    installer_usine();
    widget->setProperty(PROPRIETE_ROLE, int(role));
}
