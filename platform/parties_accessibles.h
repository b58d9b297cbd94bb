// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader reads of a widget that paints its parts itself (squares, keys, bars).
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <memory>

class QWidget;

// Mixed into a painted widget: its parts become accessible children, read afresh at each query.
class PartiesAccessibles
{
public:
    struct Partie
    {
        QString nom;
        QString description;
        QRect zone; // in the widget's coordinates
        QAccessible::Role role = QAccessible::StaticText;
        bool pressable = false; // offers the press action, which calls activer_partie
    };

    virtual ~PartiesAccessibles() { *acces_ = nullptr; }
    PartiesAccessibles(const PartiesAccessibles&) = delete;
    PartiesAccessibles& operator=(const PartiesAccessibles&) = delete;
    virtual QList<Partie> parties() const = 0;
    virtual QAccessible::Role role_accessible() const = 0;
    virtual void activer_partie(int) { }

    // What the widget's accessible interface reads the parts through: null once they are
    // destroyed. Qt deletes that interface only when QWidget's destructor says the widget is
    // destroyed, after the members of the widget's class (QWidget comes first among its bases,
    // so this class goes before it), and Qt 6.11's bridge to AT-SPI then asks each of its
    // children whether it is still valid.
    std::shared_ptr<PartiesAccessibles* const> acces() const { return acces_; }

protected:
    PartiesAccessibles();

private:
    std::shared_ptr<PartiesAccessibles*> acces_ = std::make_shared<PartiesAccessibles*>(this);
};

// A part with no object of its own (a painted square, a link of a text): a leaf, read from its
// parent at each query; what differs is in the part.
class PartieSansObjet : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override { }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// The children of an interface that makes them when first asked for, by their index, registered
// with Qt and deleted with the parent.
class EnfantsFaits
{
public:
    EnfantsFaits() = default;
    EnfantsFaits(const EnfantsFaits&) = delete;
    EnfantsFaits& operator=(const EnfantsFaits&) = delete;
    ~EnfantsFaits()
    {
        for (QAccessible::Id id : std::as_const(ids_))
            QAccessible::deleteAccessibleInterface(id);
    }

    // Child `indice` of `nombre`, made by `faire(indice)` the first time.
    template <typename Faire> QAccessibleInterface* enfant(int indice, int nombre, Faire faire)
    {
        if (indice < 0 || indice >= nombre)
            return nullptr;
        if (const auto trouve = ids_.constFind(indice); trouve != ids_.cend())
            return QAccessible::accessibleInterface(*trouve);
        QAccessibleInterface* fait = faire(indice);
        ids_.insert(indice, QAccessible::registerAccessibleInterface(fait));
        return fait;
    }

    // Its index, or -1 when it is no child now.
    int indice_de(const QAccessibleInterface* enfant, int nombre) const
    {
        for (auto i = ids_.cbegin(); i != ids_.cend(); ++i)
            if (QAccessible::accessibleInterface(i.value()) == enfant)
                return i.key() < nombre ? i.key() : -1;
        return -1;
    }

private:
    QHash<int, QAccessible::Id> ids_;
};

// Tells a screen reader that part `indice` of `widget` now reads differently.
void partie_changee(QWidget* widget, int indice);

// The role a screen reader is given for `widget` (set before anything queries it): a plain
// window would read as a nameless filler.
void donner_role(QWidget* widget, QAccessible::Role role);
