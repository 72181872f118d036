// Deletion while notifying, for tests of controls.
//
// The rule every control, container, behaviour and command follows: any
// object that notifies observers or the data pool, or runs a command
// synchronously, may be deleted by the party it notifies (an application
// closes a panel when a box is ticked, a date is tapped or an entry is
// finished), and so may its dialog. After such a notification nothing of
// `this` is touched, up the whole call chain: either the notification is
// the last step of the path, or the path holds a life watch
// (CGUILifeWatch kWatch(LifeWatch()); ... if (kWatch.Gone()) return;) and
// returns at once when the object went.
//
// A new control that notifies gets a row in the deletion table of
// test_deletion_while_notifying.cpp (the table is checked against the
// standard factory's class list). The pieces here build such a run: an
// observer that deletes its victim at the first notification, a helper
// that registers an observer with every subject a control has, and a run
// with a small dialog on a root, real input and the virtual clock.
#ifndef ONDRIVEL_TEST_GUI_DELETION_WHILE_NOTIFYING_H
#define ONDRIVEL_TEST_GUI_DELETION_WHILE_NOTIFYING_H

#include "GUIBaseCheckBox.h"
#include "GUIBaseInputField.h"
#include "GUIComboBox.h"
#include "GUIComboBoxHeader.h"
#include "GUICompositeObject.h"
#include "GUIEdit.h"
#include "GUIListBox.h"
#include "GUIObserver.h"
#include "GUIRadioButtonGroup.h"
#include "SafeGUIObjectPtr.h"

#include "GUIInputTestSupport.h"

namespace TestSupport
{

/// Deletes its victim (an object or a dialog) at the first notification of
/// any form it receives, and counts every notification.
class CDeletingObserver : public CGUIObserver
{
public:
    explicit CDeletingObserver(CGUIObject* pkVictim = nullptr) : m_pkVictim(pkVictim) {}

    void OnNotification() override { Hit(); }
    void OnNotification(const Zov_String&) override { Hit(); }
    void OnNotification(const CGUIObject*) override { Hit(); }
    void OnNotification(const CGUIValue&, const CGUIObject*, unsigned int, unsigned int) override { Hit(); }

    /// The object deleted at the next notification (null: none).
    void Aim(CGUIObject* pkVictim) { m_pkVictim = pkVictim; }
    /// True once the victim was deleted.
    bool Struck() const { return m_bStruck; }
    unsigned int Calls() const { return m_uiCalls; }

private:
    void Hit()
    {
        ++m_uiCalls;
        if (m_pkVictim.get() != nullptr)
        {
            CGUIObject* pkVictim = m_pkVictim.get();
            m_pkVictim.Reset();
            m_bStruck = true;
            delete pkVictim;
        }
    }

    CSafeGUIObjectPtr m_pkVictim;
    bool m_bStruck = false;
    unsigned int m_uiCalls = 0;
};

/// Registers the observer with every subject the object offers: its value
/// observers (the data-pool side) and, by class, the selection, text-changed,
/// input-started and input-finished subjects.
inline void ObserveEverything(CGUIObject& rkObject, CGUIObserver& rkObserver)
{
    rkObject.AddValueObserver(&rkObserver);
    if (CGUIBaseCheckBox* pkBox = dynamic_cast<CGUIBaseCheckBox*>(&rkObject)) pkBox->AddSelectionObserver(&rkObserver);
    if (CGUIRadioButtonGroup* pkGroup = dynamic_cast<CGUIRadioButtonGroup*>(&rkObject))
        pkGroup->AddSelectionObserver(&rkObserver);
    if (CGUIListBox* pkList = dynamic_cast<CGUIListBox*>(&rkObject)) pkList->AddSelectionObserver(&rkObserver);
    if (CGUIComboBox* pkCombo = dynamic_cast<CGUIComboBox*>(&rkObject)) pkCombo->AddSelectionObserver(&rkObserver);
    if (CGUIEdit* pkEdit = dynamic_cast<CGUIEdit*>(&rkObject)) pkEdit->AddTextChangedObserver(&rkObserver);
    if (CGUIBaseInputField* pkField = dynamic_cast<CGUIBaseInputField*>(&rkObject))
    {
        pkField->AddInputStartedObserver(&rkObserver);
        pkField->AddInputFinishedObserver(&rkObserver);
    }
    if (CGUIComboBoxHeader* pkHeader = dynamic_cast<CGUIComboBoxHeader*>(&rkObject))
    {
        pkHeader->AddInputStartedObserver(&rkObserver);
        pkHeader->AddInputFinishedObserver(&rkObserver);
    }
}

/// A root with a small dialog (a composite of DIALOG_W x DIALOG_H at 0, 0)
/// on the input fixture: real events, the timer on the virtual clock.
/// Place puts an object into the dialog; Arm registers a deleting observer
/// with every subject of the object, aimed at the object or the dialog.
class CDeletionRun
{
public:
    static constexpr float DIALOG_W = 400.0f;
    static constexpr float DIALOG_H = 300.0f;

    enum Victim_t
    {
        VICTIM_OBJECT,
        VICTIM_DIALOG
    };

    CDeletionRun() : m_pkDialog(new CGUICompositeObject(&m_kEnv.Root(), 0.0f, 0.0f, DIALOG_W, DIALOG_H, static_cast<ObjectHandle_t>(1))) {}

    CInputTestEnv& Env() { return m_kEnv; }
    CGUICompositeObject* Dialog() { return static_cast<CGUICompositeObject*>(m_pkDialog.get()); }

    /// Puts the object into the dialog at (x, y) with the size given.
    CGUIObject* Place(CGUIObject* pkObject, float x, float y, float w, float h)
    {
        pkObject->SetRelXPos(x);
        pkObject->SetRelYPos(y);
        pkObject->SetWidth(w);
        pkObject->SetHeight(h);
        Dialog()->AddObject(pkObject);
        m_pkObject = pkObject;
        m_kEnv.Layout();
        return pkObject;
    }
    /// Makes an object that its builder put into the dialog (or deeper)
    /// the one under test.
    CGUIObject* Adopt(CGUIObject* pkObject)
    {
        m_pkObject = pkObject;
        m_kEnv.Layout();
        return pkObject;
    }
    /// Registers the deleting observer with every subject of the object
    /// under test, aimed at the object or at its dialog.
    void Arm(Victim_t eVictim)
    {
        ObserveEverything(*m_pkObject.get(), m_kObserver);
        m_eVictim = eVictim;
        Rearm();
    }
    /// Registers the observer with every subject of another object too: a
    /// sender whose notification reaches the object under test (the target
    /// of a keyboard, a sibling resized in the object's layout pass).
    void Listen(CGUIObject& rkSender) { ObserveEverything(rkSender, m_kObserver); }
    /// Lets notifications pass without deleting (a path's preparation).
    void Disarm() { m_kObserver.Aim(nullptr); }
    void Rearm() { m_kObserver.Aim(m_eVictim == VICTIM_OBJECT ? m_pkObject.get() : m_pkDialog.get()); }

    /// Input as the event handler gets it, in dialog coordinates (the
    /// dialog sits at the root's origin).
    void Click(float x, float y) { m_kEnv.Click(static_cast<int>(x), static_cast<int>(y)); }
    void Down(float x, float y) { m_kEnv.Feed(Mouse(ET_LBUTTONDOWN, static_cast<int>(x), static_cast<int>(y))); }
    void Move(float x, float y) { m_kEnv.Feed(Mouse(ET_MOUSEMOVE, static_cast<int>(x), static_cast<int>(y))); }
    void Up(float x, float y) { m_kEnv.Feed(Mouse(ET_LBUTTONUP, static_cast<int>(x), static_cast<int>(y))); }
    /// Presses at (x1, y1), moves in uiSteps steps to (x2, y2) and lets go
    /// there; stops early once the observer struck.
    void Drag(float x1, float y1, float x2, float y2, unsigned int uiSteps = 4)
    {
        Down(x1, y1);
        for (unsigned int i = 1; i <= uiSteps && !Struck(); ++i)
        {
            Move(x1 + (x2 - x1) * i / uiSteps, y1 + (y2 - y1) * i / uiSteps);
        }
        Up(x2, y2);
    }
    /// Gives the object the focus through the event handler.
    void Focus(CGUIObject* pkObject) { m_kEnv.Handler().SetFocussedObject(pkObject); }
    /// A key pressed and released (to the focussed object).
    void Press(GUIKeyIdentifier_t eKey, unsigned int uiChar = 0)
    {
        m_kEnv.Feed(Key(ET_KEYDOWN, eKey, uiChar));
        m_kEnv.Feed(Key(ET_KEYUP, eKey, uiChar));
    }
    /// A typed character (to the focussed object).
    void Type(unsigned int uiChar) { m_kEnv.Feed(Key(ET_CHAR, GK_NONE, uiChar)); }
    /// Advances the virtual clock in steps of uiStepMs, a main-loop pass
    /// after each, until the observer struck or uiSteps passed.
    void Tick(unsigned int uiStepMs, unsigned int uiSteps)
    {
        for (unsigned int i = 0; i < uiSteps && !Struck(); ++i)
        {
            m_kEnv.Advance(uiStepMs);
            m_kEnv.Idle();
        }
    }
    /// A few main-loop passes and a redraw, where a stale pointer to the
    /// deleted object would show.
    void Settle()
    {
        for (int i = 0; i < 3; ++i)
        {
            m_kEnv.Advance(20);
            m_kEnv.Idle();
        }
        m_kEnv.Layout();
    }

    CGUIObject* Object() const { return m_pkObject.get(); }
    bool Struck() const { return m_kObserver.Struck(); }
    bool ObjectAlive() const { return m_pkObject.get() != nullptr; }
    bool DialogAlive() const { return m_pkDialog.get() != nullptr; }

private:
    CInputTestEnv m_kEnv;
    CDeletingObserver m_kObserver;
    CSafeGUIObjectPtr m_pkDialog;
    CSafeGUIObjectPtr m_pkObject;
    Victim_t m_eVictim = VICTIM_OBJECT;
};

} // namespace TestSupport

#endif // ONDRIVEL_TEST_GUI_DELETION_WHILE_NOTIFYING_H
