#ifndef GUI_COLOR_PROPERTY_OBSERVER_H
#define GUI_COLOR_PROPERTY_OBSERVER_H

#include "GUIObserver.h"
#include "GUIProperties.h"
#include "GUIStreamingTypes.h"
#include "Zov_TArray.h"

/// Mix-in base through which a control keeps its colours: numbered slots,
/// each a plain ARGB colour or bound to a global property together with
/// that property's colour as last read. A bound slot follows its property:
/// the properties notify the observer, which reads every bound colour again
/// and then calls OnColorPropertyChange.
///
/// The observer is registered with a property exactly while some slot is
/// bound to it. GUI thread only.
class CGUIColorPropertyObserver : public CGUIObserver
{
public:
    /// One slot; a new slot is all zero (plain colour 0, not bound).
    struct ColorProperty_t
    {
        bool bColorIsProperty;
        unsigned int uiColorValue;       ///< the plain colour, or the bound property's colour
        GlobalProperty_t eColorProperty; ///< the bound property; DUMMY_PROPERTY when none
    };

    CGUIColorPropertyObserver();
    virtual ~CGUIColorPropertyObserver();

    using CGUIObserver::OnNotification;
    /// A bound property changed: every slot reads its colour again, then
    /// OnColorPropertyChange runs once.
    virtual void OnNotification() override;

    /// Hook for the deriving control (as a rule it invalidates itself).
    virtual void OnColorPropertyChange();

    /// Defines slot uiIndex (growing the array with zero slots as needed)
    /// with the values as they are: no registration, no colour lookup.
    void AddColorProperty(const unsigned int& uiIndex, const bool& bColorIsProperty, const unsigned int& uiColorValue,
                          const GlobalProperty_t& eColorProperty);
    /// Appends such a slot and returns its index.
    unsigned int AddColorProperty(const bool& bColorIsProperty, const unsigned int& uiColorValue,
                                  const GlobalProperty_t& eColorProperty);

    /// Makes the slot a plain colour.
    void SetColorProperty(const unsigned int& uiIndex, const unsigned int& uiColorValue);
    /// Binds the slot to a property and reads its colour.
    void SetColorProperty(const unsigned int& uiIndex, const GlobalProperty_t& eColorProperty);
    /// The colour or property form by the value's type; other types change nothing.
    void SetColorProperty(const unsigned int& uiIndex, const ColorValue_t& kColorValue);

    /// CT_PROPERTY with the bound property, or CT_COLOR with the colour
    /// (0 beyond the slots).
    ColorValue_t GetColorProperty(const unsigned int& uiIndex) const;
    /// The slot's current colour; 0 beyond the slots.
    unsigned int GetColorValue(const unsigned int& uiIndex) const;

    /// Unbinds the slot and makes it plain colour 0 (the slot stays).
    void RemoveColorProperty(const unsigned int& uiIndex);

    /// Whether no slot other than uiCheckIndex holds the same property
    /// (bound or not); true beyond the slots.
    bool PropertyNotUsed(const unsigned int& uiCheckIndex) const;

    /// Reads a bound slot's colour again from its property.
    void UpdateColorValue(const unsigned int& uiIndex) const;

    unsigned int GetNOFColorProperties() const { return m_kColorProperties.GetQuantity(); }

protected:
    /// Slots by index; they only grow. Mutable: UpdateColorValue refreshes
    /// the cached colour of a bound slot from const code.
    mutable Zov_TArray<ColorProperty_t> m_kColorProperties;

private:
    CGUIColorPropertyObserver(const CGUIColorPropertyObserver&);
    CGUIColorPropertyObserver& operator=(const CGUIColorPropertyObserver&);

    /// Stops observing the slot's property unless another slot holds it.
    void ReleaseProperty(unsigned int uiIndex);
};

#endif // GUI_COLOR_PROPERTY_OBSERVER_H
