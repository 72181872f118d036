/*
 * Colour slots live in m_kColorProperties. The SetColorProperty overloads switch a slot between a
 * plain colour and a bound property. Binding registers the observer with the global properties,
 * and unbinding goes through ReleaseProperty, which unregisters only when no other slot names the
 * same property. On notification every bound slot's cached colour is read again before the hook
 * runs once. AddColorProperty writes raw slot values and registers nothing.
 */
#include "GUIColorPropertyObserver.h"

#include "GUIComponentManager.h"

namespace
{
// Shortcut to the component manager's global properties, which hold both the colours and the
// observer registrations.
CGUIProperties& Properties()
{
    return CGUIComponentManager::GetInstance().GetProperties();
}
} // namespace

CGUIColorPropertyObserver::CGUIColorPropertyObserver()
{
}

CGUIColorPropertyObserver::~CGUIColorPropertyObserver()
{
    // The observer base leaves every property still observed.
}

void CGUIColorPropertyObserver::OnNotification()
{
    // Refreshes every slot before the hook, so OnColorPropertyChange sees all colours current at
    // once.
    for (unsigned int i = 0; i < m_kColorProperties.GetQuantity(); ++i)
    {
        UpdateColorValue(i);
    }
    OnColorPropertyChange();
}

void CGUIColorPropertyObserver::OnColorPropertyChange()
{
}

void CGUIColorPropertyObserver::AddColorProperty(const unsigned int& uiIndex, const bool& bColorIsProperty,
                                                 const unsigned int& uiColorValue,
                                                 const GlobalProperty_t& eColorProperty)
{
    if (uiIndex >= m_kColorProperties.GetQuantity())
    {
        // Grows the array so that the index exists; for example, with 2 slots, index 4 gives 5
        // slots, and slots 2 and 3 are zero.
        m_kColorProperties.SetQuantity(uiIndex + 1, true);
    }
    ColorProperty_t& rkSlot = m_kColorProperties[uiIndex];
    rkSlot.bColorIsProperty = bColorIsProperty;
    rkSlot.uiColorValue = uiColorValue;
    rkSlot.eColorProperty = eColorProperty;
}

unsigned int CGUIColorPropertyObserver::AddColorProperty(const bool& bColorIsProperty,
                                                         const unsigned int& uiColorValue,
                                                         const GlobalProperty_t& eColorProperty)
{
    // The new slot's index is the old count; with 3 slots the call defines slot 3 and returns 3.
    const unsigned int uiIndex = m_kColorProperties.GetQuantity();
    AddColorProperty(uiIndex, bColorIsProperty, uiColorValue, eColorProperty);
    return uiIndex;
}

void CGUIColorPropertyObserver::ReleaseProperty(unsigned int uiIndex)
{
    const GlobalProperty_t eProperty = m_kColorProperties[uiIndex].eColorProperty;
    // DUMMY_PROPERTY means there is nothing to release. For example, with slots 0 and 2 both on
    // property P, releasing slot 0 keeps the registration because slot 2 still names P.
    if (eProperty != DUMMY_PROPERTY && PropertyNotUsed(uiIndex))
    {
        Properties().RemoveObserver(eProperty, this);
    }
}

void CGUIColorPropertyObserver::SetColorProperty(const unsigned int& uiIndex, const unsigned int& uiColorValue)
{
    if (uiIndex >= m_kColorProperties.GetQuantity())
    {
        return;
    }
    m_kColorProperties[uiIndex].uiColorValue = uiColorValue;
    m_kColorProperties[uiIndex].bColorIsProperty = false;
    // ReleaseProperty reads the slot's property, so it must run before the next line overwrites
    // that property with DUMMY_PROPERTY.
    ReleaseProperty(uiIndex);
    m_kColorProperties[uiIndex].eColorProperty = DUMMY_PROPERTY;
}

void CGUIColorPropertyObserver::SetColorProperty(const unsigned int& uiIndex, const GlobalProperty_t& eColorProperty)
{
    // Rebinding a slot to the property it already holds changes nothing and registers nothing
    // twice.
    if (uiIndex >= m_kColorProperties.GetQuantity() || m_kColorProperties[uiIndex].eColorProperty == eColorProperty)
    {
        return;
    }
    // The colour is read first: an ID the properties refuse (logged and
    // thrown there) leaves the slot and the registrations as they were.
    CGUIProperties& rkProperties = Properties();
    const unsigned int uiColor = rkProperties.GetGlobalColorProperty(eColorProperty);
    // The old property is released while the slot still names it; PropertyNotUsed looks only at
    // the other slots.
    ReleaseProperty(uiIndex);
    ColorProperty_t& rkSlot = m_kColorProperties[uiIndex];
    rkSlot.eColorProperty = eColorProperty;
    // The registration comes before the slot is marked bound, and the colour read above fills the
    // cache without waiting for a notification.
    rkProperties.AddObserver(eColorProperty, this);
    rkSlot.uiColorValue = uiColor;
    rkSlot.bColorIsProperty = true;
}

void CGUIColorPropertyObserver::SetColorProperty(const unsigned int& uiIndex, const ColorValue_t& kColorValue)
{
    switch (kColorValue.eType)
    {
    case CT_COLOR:
        SetColorProperty(uiIndex, kColorValue.uiColor);
        break;
    case CT_PROPERTY:
        SetColorProperty(uiIndex, kColorValue.iProperty);
        break;
    default:
        break;
    }
}

ColorValue_t CGUIColorPropertyObserver::GetColorProperty(const unsigned int& uiIndex) const
{
    ColorValue_t kValue;
    // Out-of-range indexes get this default, plain colour 0.
    kValue.eType = CT_COLOR;
    kValue.uiColor = 0;
    if (uiIndex < m_kColorProperties.GetQuantity())
    {
        const ColorProperty_t& rkSlot = m_kColorProperties[uiIndex];
        if (rkSlot.bColorIsProperty)
        {
            kValue.eType = CT_PROPERTY;
            // A bound slot reports its property, not the cached colour.
            kValue.iProperty = rkSlot.eColorProperty;
        }
        else
        {
            kValue.uiColor = rkSlot.uiColorValue;
        }
    }
    return kValue;
}

unsigned int CGUIColorPropertyObserver::GetColorValue(const unsigned int& uiIndex) const
{
    return uiIndex < m_kColorProperties.GetQuantity() ? m_kColorProperties[uiIndex].uiColorValue : 0u;
}

void CGUIColorPropertyObserver::RemoveColorProperty(const unsigned int& uiIndex)
{
    if (uiIndex >= m_kColorProperties.GetQuantity())
    {
        return;
    }
    // Only a bound slot releases a registration; a plain slot may still carry a property ID that
    // it never registered.
    if (m_kColorProperties[uiIndex].bColorIsProperty)
    {
        ReleaseProperty(uiIndex);
    }
    ColorProperty_t& rkSlot = m_kColorProperties[uiIndex];
    rkSlot.bColorIsProperty = false;
    rkSlot.eColorProperty = DUMMY_PROPERTY;
    rkSlot.uiColorValue = 0;
}

bool CGUIColorPropertyObserver::PropertyNotUsed(const unsigned int& uiCheckIndex) const
{
    if (uiCheckIndex >= m_kColorProperties.GetQuantity())
    {
        return true;
    }
    const GlobalProperty_t eProperty = m_kColorProperties[uiCheckIndex].eColorProperty;
    for (unsigned int i = 0; i < m_kColorProperties.GetQuantity(); ++i)
    {
        // Slots that name the property without being bound count as users too.
        if (i != uiCheckIndex && m_kColorProperties[i].eColorProperty == eProperty)
        {
            return false;
        }
    }
    return true;
}

void CGUIColorPropertyObserver::UpdateColorValue(const unsigned int& uiIndex) const
{
    if (uiIndex >= m_kColorProperties.GetQuantity())
    {
        return;
    }
    ColorProperty_t& rkSlot = m_kColorProperties[uiIndex];
    // Plain slots and slots without a property keep their stored colour.
    if (rkSlot.bColorIsProperty && rkSlot.eColorProperty != DUMMY_PROPERTY)
    {
        rkSlot.uiColorValue = Properties().GetGlobalColorProperty(rkSlot.eColorProperty);
    }
}
