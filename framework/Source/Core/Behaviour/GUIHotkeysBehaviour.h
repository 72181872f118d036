#ifndef GUI_HOTKEYS_BEHAVIOUR_H
#define GUI_HOTKEYS_BEHAVIOUR_H

#include "GUIBehaviourDecorator.h"
#include "GUICommand.h"
#include "GUIEvent.h"
#include "GUIStreamingTypes.h"
#include "Zov_TListDoubleLinked.h"

class CGUILifeWatch;

/// The XML tag of the hotkeys behaviour.
constexpr const char* HOTKEY_BHVR_XMLTAG = "GUIHotkeysBehaviour";

/// Maps keys to objects inside the composite it sits on (a dialog, as a
/// rule): a key press clicks the mapped object, a key release sends it the
/// key-up, and an entry may also carry a command that is queued on both.
///
/// Every matching entry acts, in the order the entries were added; a
/// matching entry that is not activated blocks its key from there on.
class CGUIHotkeysBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr unsigned int GUI_HOTKEY_BEHAVIOUR_CLASS_VERSION = 3;
    static constexpr unsigned int GUI_HOTKEY_BEHAVIOUR_CLASS_MIN_VERSION = 3;
    /// The most entries a stream may bring; more is refused.
    static constexpr int MAX_KEY_MAPPINGS = 4096;

    enum CallSlot
    {
        CS_KEYDOWN = 0,
        CS_KEYUP = 1
    };

    /// One mapping of a key to an object and an optional command.
    struct HotKeyMap_t
    {
        /// No key, no object, no command; activated.
        HotKeyMap_t();
        HotKeyMap_t(GUIKeyIdentifier_t eKeyContent, unsigned int uiModifiers, bool bCheckForModifiers,
                    ObjectHandle_t eMappedObjID, bool bAbstractObj, CGUICommandPtr pkCommand, bool bActivated);

        /// Whether a key event of eKey with uiModifiers triggers the entry.
        bool Matches(GUIKeyIdentifier_t eKey, unsigned int uiModifiers) const;

        GUIKeyIdentifier_t m_eKeyID;
        unsigned int m_uiModifiers;
        /// False: any modifiers match.
        bool m_bCheckForModifiers;
        ObjectHandle_t m_eMappedObjID;
        /// Events go to the object itself, past its behaviour and without
        /// the clickability test.
        bool m_bAbstractObj;
        CGUICommandPtr m_pkCommand;
        bool m_bActivated;
    };

    typedef Zov_TListDoubleLinked<HotKeyMap_t> HotKeyMapList;

    /// An empty map. bMarkAlwaysAsHandled: every key that reaches a mapped
    /// object counts as handled, whatever the object answers.
    explicit CGUIHotkeysBehaviour(bool bMarkAlwaysAsHandled);
    /// Ends a walk in progress and drops the command references.
    virtual ~CGUIHotkeysBehaviour();

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

    virtual bool DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const unsigned int& uiModifiers) override;
    virtual bool DoKeyUp(const GUIKeyIdentifier_t& eKeyIdentifier, const unsigned int& uiModifiers) override;

    /// A new hotkeys behaviour with the same flag and entries (the entries
    /// share the commands).
    virtual CGUIBehaviourDecorator* Clone() const override;

    /// Appends one entry, also for a key that is mapped already.
    void AddHotKeyMap(GUIKeyIdentifier_t eKeyIdentifier, unsigned int uiModifiers, bool bCheckForModifiers,
                      ObjectHandle_t eMappedObjID, bool bAbstractObj, CGUICommandPtr pkCommand, bool bActivated);

    /// Walks the entries for one key event; returns whether it was handled.
    bool HandleHotKeyContent(GUIKeyIdentifier_t eKeyContent, unsigned int uiModifiers, CallSlot eSlot);

    /// Takes the flag and a copy of every entry of the source; the own
    /// entries are dropped first.
    void CopyAttributes(const CGUIHotkeysBehaviour& rkSource);

    /// The key and modifiers of the first entry that maps the object; false
    /// (and both left alone) when no entry does.
    bool GetHotKey(GUIKeyIdentifier_t& reKeyIdentifier, unsigned int& ruiModifiers,
                   ObjectHandle_t eMappedObjID) const;
    /// Activates or deactivates every entry that a key event of eKeyContent
    /// with uiModifiers would trigger; returns how many entries that is.
    unsigned int SetActivated(GUIKeyIdentifier_t eKeyContent, unsigned int uiModifiers, bool bActivated);
    /// Gives every entry of the key the modifiers and the check flag;
    /// returns how many entries that is.
    unsigned int SetModifiers(GUIKeyIdentifier_t eKeyContent, unsigned int uiModifiers, bool bCheckForModifiers);
    void SetMarkAlwaysAsHandled(bool bMarkAlwaysAsHandled) { m_bMarkAlwaysAsHandled = bMarkAlwaysAsHandled; }
    bool GetMarkAlwaysAsHandled() const { return m_bMarkAlwaysAsHandled; }

    const HotKeyMapList& GetHotKeyMaps() const { return m_kHotKeyMapList; }

    CGUIHotkeysBehaviour(const CGUIHotkeysBehaviour&) = delete;
    CGUIHotkeysBehaviour& operator=(const CGUIHotkeysBehaviour&) = delete;

private:
    HotKeyMapList m_kHotKeyMapList;
    bool m_bMarkAlwaysAsHandled;
    /// Walks in progress, told when the behaviour is destroyed by a call
    /// the walk makes.
    CGUILifeWatch* m_pkWalks;
};

#endif // GUI_HOTKEYS_BEHAVIOUR_H
