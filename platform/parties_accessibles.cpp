// SPDX-License-Identifier: GPL-3.0-or-later
// The accessible interfaces of painted widgets and of widgets given a role.
#include "platform/parties_accessibles.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {

const char* const PROPRIETE_ROLE = "tirvane_role_accessible";

class InterfacePeinte;

// One painted part: no object of its own, it asks its widget what it reads at each query.
class InterfacePartie : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    InterfacePartie(InterfacePeinte* parent, int indice)
        : parent_(parent)
        , indice_(indice)
    { }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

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
        , parties_(parties)
        , widget_(widget)
    { }

    ~InterfacePeinte() override
    {
        for (QAccessible::Id id : std::as_const(enfants_))
            QAccessible::deleteAccessibleInterface(id);
    }

    bool vivant() const { return !widget_.isNull(); }
    QWidget* widget_peint() const { return widget_; }
    QList<PartiesAccessibles::Partie> lire() const
    {
        return widget_ ? parties_->parties() : QList<PartiesAccessibles::Partie>();
    }
    void activer(int indice) const
    {
        if (widget_)
            parties_->activer_partie(indice);
    }

    int childCount() const override { return int(lire().size()); }

    QAccessibleInterface* child(int indice) const override
    {
        if (indice < 0 || indice >= childCount())
            return nullptr;
        if (const auto trouve = enfants_.constFind(indice); trouve != enfants_.cend())
            return QAccessible::accessibleInterface(*trouve);
        auto* enfant = new InterfacePartie(const_cast<InterfacePeinte*>(this), indice);
        enfants_.insert(indice, QAccessible::registerAccessibleInterface(enfant));
        return enfant;
    }

    int indexOfChild(const QAccessibleInterface* enfant) const override
    {
        for (auto i = enfants_.cbegin(); i != enfants_.cend(); ++i)
            if (QAccessible::accessibleInterface(i.value()) == enfant)
                return i.key() < childCount() ? i.key() : -1;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!widget_)
            return nullptr;
        const QPoint point = widget_->mapFromGlobal(QPoint(x, y));
        const auto parties = lire();
        for (int i = 0; i < parties.size(); ++i)
            if (parties[i].zone.contains(point))
                return child(i);
        return nullptr;
    }

private:
    PartiesAccessibles* parties_;
    QPointer<QWidget> widget_;
    mutable QHash<int, QAccessible::Id> enfants_;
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
