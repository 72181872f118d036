// Subject and observer: the four notification forms, changes of the list
// during a pass, auto-deleting observers and destruction in either order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIObserver.h"
#include "GUISubject.h"
#include "GUITrace.h"

#include "TraceCapture.h"

namespace
{

using TestSupport::CLineCapture;
using TestSupport::ToStd;

/// Logs its name into a shared journal on every notification and runs an
/// optional action afterwards.
class ObserverCProbe : public CGUIObserver
{
public:
    // pbDestroyed is optional. When given, the destructor sets it, so tests can see that a subject
    // deleted this observer.
    ObserverCProbe(std::string kName, std::vector<std::string>* pkJournal, bool* pbDestroyed = nullptr)
        : m_kName(std::move(kName)), m_pkJournal(pkJournal), m_pbDestroyed(pbDestroyed)
    {
    }
    ~ObserverCProbe() override
    {
        if (m_pbDestroyed) *m_pbDestroyed = true;
    }

    // Each notification form records its own entry, so the journal shows which form arrived and in
    // what order.
    void OnNotification() override { Record(m_kName); }
    void OnNotification(const Zov_String& kText) override { Record(m_kName + ":" + ToStd(kText)); }
    void OnNotification(const CGUIObject* pkObject) override
    {
        m_pkLastObject = pkObject;
        Record(m_kName + ":object");
    }
    // The value form records both coordinates and keeps the value and object addresses for
    // identity checks.
    void OnNotification(const CGUIValue& kValue, const CGUIObject* pkObject, unsigned int uiX,
                        unsigned int uiY) override
    {
        m_pkLastValue = &kValue;
        m_pkLastObject = pkObject;
        Record(m_kName + ":value(" + std::to_string(uiX) + "," + std::to_string(uiY) + ")");
    }

    // When set, the action runs after every notification of this observer until it is cleared.
    std::function<void()> m_kAction;
    const CGUIObject* m_pkLastObject = nullptr;
    const CGUIValue* m_pkLastValue = nullptr;

private:
    void Record(const std::string& kEntry)
    {
        // The entry is recorded before the action runs, so it is kept even when the action deletes
        // this observer.
        m_pkJournal->push_back(kEntry);
        if (m_kAction)
        {
            // The action may delete this observer: take it out first.
            std::function<void()> kAction = m_kAction;
            // Because kAction is a local copy, the callable stays alive while it runs, and nothing
            // of this observer is touched after the call.
            kAction();
        }
    }

    std::string m_kName;
    std::vector<std::string>* m_pkJournal;
    bool* m_pbDestroyed;
};

typedef std::vector<std::string> Journal_t;

TEST(SubjectObserver, FourNotificationFormsPassTheirArgumentsUnchanged)
{
    Journal_t kJournal;
    CGUISubject kSubject;
    ObserverCProbe kA("a", &kJournal);
    ObserverCProbe kB("b", &kJournal);
    // Observers are notified in the order they were added, as the journal below shows.
    kSubject.AddObserver(&kA);
    kSubject.AddObserver(&kB);

    // Only the identity of the object and value matters here.
    alignas(16) static unsigned char s_aubObject[16];
    alignas(16) static unsigned char s_aubValue[16];
    // These addresses are never dereferenced; the probe only stores them and compares them.
    const CGUIObject* pkObject = reinterpret_cast<const CGUIObject*>(s_aubObject);
    const CGUIValue& rkValue = *reinterpret_cast<const CGUIValue*>(s_aubValue);

    kSubject.NotifyObservers();
    kSubject.NotifyObservers(Zov_String("hi"));
    kSubject.NotifyObservers(pkObject);
    EXPECT_EQ(kB.m_pkLastObject, pkObject);
    kSubject.NotifyObservers(rkValue, nullptr, 3, 7);
    EXPECT_EQ(kB.m_pkLastValue, &rkValue);
    // The value form passes a null object through unchanged, and it replaces the object kept by
    // the earlier call.
    EXPECT_EQ(kB.m_pkLastObject, nullptr);

    EXPECT_EQ(kJournal, (Journal_t{"a", "b", "a:hi", "b:hi", "a:object", "b:object", "a:value(3,7)",
                                   "b:value(3,7)"}));
}

TEST(SubjectObserver, BaseHandlersIgnoreEveryForm)
{
    CGUISubject kSubject;
    // A plain CGUIObserver uses the base handlers, which do nothing. The subject still lists it
    // afterwards.
    CGUIObserver kPlain;
    kSubject.AddObserver(&kPlain);
    kSubject.NotifyObservers();
    kSubject.NotifyObservers(Zov_String("x"));
    kSubject.NotifyObservers(static_cast<const CGUIObject*>(nullptr));
    EXPECT_EQ(kSubject.GetObserverList().GetQuantity(), 1u);
}

TEST(SubjectObserver, RegistrationIsMutualAndUnique)
{
    CGUISubject kFirst;
    CGUISubject kSecond;
    Journal_t kJournal;
    ObserverCProbe kA("a", &kJournal);
    kFirst.AddObserver(&kA);
    // Adding the same observer again is ignored.
    kFirst.AddObserver(&kA);
    kSecond.AddObserver(&kA);
    EXPECT_EQ(kFirst.GetObserverList().GetQuantity(), 1u);
    // The observer's own list records both subjects it was added to.
    ASSERT_EQ(kA.GetSubjectList().GetQuantity(), 2u);
    // A new subject goes to the front of the observer's list.
    EXPECT_EQ(*kA.GetSubjectList().GetBegin(), &kSecond);

    kFirst.RemoveObserver(&kA);
    kFirst.RemoveObserver(&kA);  // not listed: nothing happens
    EXPECT_TRUE(kFirst.GetObserverList().IsEmpty());
    EXPECT_EQ(kA.GetSubjectList().GetQuantity(), 1u);
    kFirst.ClearObservers();  // empty: nothing happens
    // Clearing an empty subject leaves the observer's link to the second subject in place.
    EXPECT_EQ(kA.GetSubjectList().GetQuantity(), 1u);
}

// Each case gives the journal expected for the pass in which the list changes, and for a plain
// pass afterwards.
struct PassCase
{
    const char* m_pcName;
    // Sets up the actions on observers a, b, c of the subject.
    std::function<void(CGUISubject&, ObserverCProbe&, ObserverCProbe&, ObserverCProbe&, ObserverCProbe&)> m_kArrange;
    Journal_t m_kExpected;
    Journal_t m_kExpectedNextPass;
};

TEST(SubjectObserver, ChangesOfTheListDuringAPass)
{
    const std::vector<PassCase> kCases = {
        {"observer removes itself",
         [](CGUISubject& rkS, ObserverCProbe& rkA, ObserverCProbe&, ObserverCProbe&, ObserverCProbe&) {
             // When a removes itself during the pass, b and c are still notified. The next pass
             // starts at b.
             rkA.m_kAction = [&rkS, &rkA] { rkS.RemoveObserver(&rkA); };
         },
         {"a", "b", "c"},
         {"b", "c"}},
        {"last observer removes itself",
         [](CGUISubject& rkS, ObserverCProbe&, ObserverCProbe&, ObserverCProbe& rkC, ObserverCProbe&) {
             rkC.m_kAction = [&rkS, &rkC] { rkS.RemoveObserver(&rkC); };
         },
         {"a", "b", "c"},
         {"a", "b"}},
        {"earlier observer removes a later one",
         [](CGUISubject& rkS, ObserverCProbe& rkA, ObserverCProbe&, ObserverCProbe& rkC, ObserverCProbe&) {
             // Removing an observer that has not yet been reached keeps it from being notified in
             // the same pass.
             rkA.m_kAction = [&rkS, &rkC] { rkS.RemoveObserver(&rkC); };
         },
         {"a", "b"},
         {"a", "b"}},
        {"observer adds a new one, notified last in the same pass",
         [](CGUISubject& rkS, ObserverCProbe& rkA, ObserverCProbe&, ObserverCProbe&, ObserverCProbe& rkNew) {
             // The action clears itself, so the new observer is added only once.
             rkA.m_kAction = [&rkS, &rkA, &rkNew] {
                 rkS.AddObserver(&rkNew);
                 // Clearing m_kAction from inside its own call works because Record runs a copy.
                 rkA.m_kAction = nullptr;
             };
         },
         {"a", "b", "c", "new"},
         {"a", "b", "c", "new"}},
        {"last observer replaces itself with a new one",
         [](CGUISubject& rkS, ObserverCProbe&, ObserverCProbe&, ObserverCProbe& rkC, ObserverCProbe& rkNew) {
             rkC.m_kAction = [&rkS, &rkC, &rkNew] {
                 rkS.RemoveObserver(&rkC);
                 rkS.AddObserver(&rkNew);
             };
         },
         {"a", "b", "c", "new"},
         {"a", "b", "new"}},
        {"middle observer removes its neighbours",
         [](CGUISubject& rkS, ObserverCProbe& rkA, ObserverCProbe& rkB, ObserverCProbe& rkC, ObserverCProbe&) {
             // When b removes a and c, only c has not yet been notified, so only c drops out of
             // this pass.
             rkB.m_kAction = [&rkS, &rkA, &rkC] {
                 rkS.RemoveObserver(&rkA);
                 rkS.RemoveObserver(&rkC);
             };
         },
         {"a", "b"},
         {"b"}},
    };

    for (const PassCase& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        Journal_t kJournal;
        CGUISubject kSubject;
        ObserverCProbe kA("a", &kJournal);
        ObserverCProbe kB("b", &kJournal);
        ObserverCProbe kC("c", &kJournal);
        ObserverCProbe kNew("new", &kJournal);
        kSubject.AddObserver(&kA);
        kSubject.AddObserver(&kB);
        kSubject.AddObserver(&kC);
        rkCase.m_kArrange(kSubject, kA, kB, kC, kNew);

        kSubject.NotifyObservers();
        EXPECT_EQ(kJournal, rkCase.m_kExpected);

        // Clearing the actions makes the second pass show only the list the first pass left
        // behind.
        kA.m_kAction = kB.m_kAction = kC.m_kAction = nullptr;
        kJournal.clear();
        kSubject.NotifyObservers();
        EXPECT_EQ(kJournal, rkCase.m_kExpectedNextPass);
    }
}

TEST(SubjectObserver, AutoDeleteObserverGoesWithItsLastSubject)
{
    Journal_t kJournal;
    bool bDestroyed = false;
    CGUISubject kFirst;
    CGUISubject kSecond;
    ObserverCProbe* pkProbe = new ObserverCProbe("p", &kJournal, &bDestroyed);
    // An auto-deleting observer is deleted by the subject that removes it last.
    pkProbe->SetAutoDelete(true);
    kFirst.AddObserver(pkProbe);
    kSecond.AddObserver(pkProbe);

    kFirst.RemoveObserver(pkProbe);
    EXPECT_FALSE(bDestroyed) << "still watches the second subject";
    kSecond.RemoveObserver(pkProbe);
    EXPECT_TRUE(bDestroyed);
    EXPECT_TRUE(kSecond.GetObserverList().IsEmpty());

    // An auto-deleting observer that watches nothing is deleted by any removal.
    bool bLoneDestroyed = false;
    // pkLone is never added to any subject, so its subject list is empty from the start.
    ObserverCProbe* pkLone = new ObserverCProbe("lone", &kJournal, &bLoneDestroyed);
    pkLone->SetAutoDelete(true);
    kFirst.RemoveObserver(pkLone);
    EXPECT_TRUE(bLoneDestroyed);
}

TEST(SubjectObserver, AutoDeleteObserverRemovingItselfDuringAPassIsDeletedSafely)
{
    Journal_t kJournal;
    bool bDestroyed = false;
    CGUISubject kSubject;
    ObserverCProbe kA("a", &kJournal);
    ObserverCProbe* pkSelf = new ObserverCProbe("self", &kJournal, &bDestroyed);
    ObserverCProbe kC("c", &kJournal);
    pkSelf->SetAutoDelete(true);
    kSubject.AddObserver(&kA);
    kSubject.AddObserver(pkSelf);
    kSubject.AddObserver(&kC);
    // The lambda holds the pointer by value, so it reads nothing from the observer once
    // RemoveObserver deletes it.
    pkSelf->m_kAction = [&kSubject, pkSelf] { kSubject.RemoveObserver(pkSelf); };

    kSubject.NotifyObservers(Zov_String("x"));
    EXPECT_TRUE(bDestroyed);
    // c is still notified after the observer before it deleted itself during the pass.
    EXPECT_EQ(kJournal, (Journal_t{"a:x", "self:x", "c:x"}));
    EXPECT_EQ(kSubject.GetObserverList().GetQuantity(), 2u);
}

TEST(SubjectObserver, DestroyingASubjectDeletesItsAutoDeleteObserversAndReleasesTheOthers)
{
    Journal_t kJournal;
    bool bAutoDestroyed = false;
    ObserverCProbe kKept("kept", &kJournal);
    {
        CGUISubject kSubject;
        ObserverCProbe* pkAuto = new ObserverCProbe("auto", &kJournal, &bAutoDestroyed);
        pkAuto->SetAutoDelete(true);
        kSubject.AddObserver(pkAuto);
        kSubject.AddObserver(&kKept);
    }
    // The subject's destructor deletes the auto-deleting observer and unlinks the one it does not
    // own.
    EXPECT_TRUE(bAutoDestroyed);
    EXPECT_TRUE(kKept.GetSubjectList().IsEmpty());
}

TEST(SubjectObserver, DestroyingAnObserverFirstLeavesNoDanglingEntry)
{
    Journal_t kJournal;
    CGUISubject kFirst;
    CGUISubject kSecond;
    {
        ObserverCProbe kGone("gone", &kJournal);
        kFirst.AddObserver(&kGone);
        kSecond.AddObserver(&kGone);
    }
    // The observer's destructor takes itself out of every subject that lists it.
    EXPECT_TRUE(kFirst.GetObserverList().IsEmpty());
    EXPECT_TRUE(kSecond.GetObserverList().IsEmpty());
    kFirst.NotifyObservers();  // ASan: no access to the destroyed observer
    EXPECT_TRUE(kJournal.empty());
}

TEST(SubjectObserver, ObserverDeletedByAnotherDuringAPassIsSkipped)
{
    Journal_t kJournal;
    CGUISubject kSubject;
    ObserverCProbe kA("a", &kJournal);
    ObserverCProbe* pkVictim = new ObserverCProbe("victim", &kJournal);
    kSubject.AddObserver(&kA);
    kSubject.AddObserver(pkVictim);
    // The victim is deleted directly, not removed through the subject. Its destructor still takes
    // it out of the list during the pass.
    kA.m_kAction = [pkVictim] { delete pkVictim; };
    kSubject.NotifyObservers();
    // The deleted observer is skipped for the rest of the pass.
    EXPECT_EQ(kJournal, (Journal_t{"a"}));
    EXPECT_EQ(kSubject.GetObserverList().GetQuantity(), 1u);
}

TEST(SubjectObserver, NullObserversAreRefusedWithAnErrorLine)
{
    // The trace must be active for the error lines to reach the capture.
    CGUIComponentManager::GetInstance().GetTrace().SetTraceActive(CGUITrace::GUITRACE_ACTIVE);
    CLineCapture kCapture;
    CGUIComponentManager::GetInstance().GetTrace().AddObserver(&kCapture);
    CGUISubject kSubject;
    kSubject.AddObserver(nullptr);
    kSubject.RemoveObserver(nullptr);
    EXPECT_TRUE(kSubject.GetObserverList().IsEmpty());
    ASSERT_EQ(kCapture.m_kLines.size(), 2u);
    // Only the suffixes are compared, because each line begins with a source position whose line
    // number is not fixed here.
    const std::string kAdd = "): ERROR: CGUISubject::AddObserver: Trying to add NULL pointer.\n";
    const std::string kRemove = "): ERROR: CGUISubject::RemoveObserver: Trying to remove NULL pointer.\n";
    EXPECT_EQ(kCapture.m_kLines[0].substr(kCapture.m_kLines[0].size() - kAdd.size()), kAdd);
    EXPECT_EQ(kCapture.m_kLines[1].substr(kCapture.m_kLines[1].size() - kRemove.size()), kRemove);
    EXPECT_NE(kCapture.m_kLines[0].find("GUISubject.cpp("), std::string::npos) << "error lines carry the source position";
}

} // namespace
