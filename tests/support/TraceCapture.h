// Observers that record the lines a subject sends, for tests of what the
// framework writes to its trace.
#ifndef ONDRIVEL_TEST_TRACE_CAPTURE_H
#define ONDRIVEL_TEST_TRACE_CAPTURE_H

#include <functional>
#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIObserver.h"
#include "GUITrace.h"
#include "ZovStringText.h"

namespace TestSupport
{

/// Collects the text lines of every subject it is registered with (the test
/// registers it); may run an action on each line after recording it.
class CLineCapture : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    void OnNotification(const Zov_String& kLine) override
    {
        m_kLines.push_back(ToStd(kLine));
        if (m_kAction) m_kAction(m_kLines.back());
    }

    /// The first line that holds kPart, or an empty string.
    std::string LineWith(const std::string& kPart) const
    {
        for (const std::string& rkLine : m_kLines)
        {
            if (rkLine.find(kPart) != std::string::npos)
            {
                return rkLine;
            }
        }
        return std::string();
    }

    /// Whether any line holds kPart.
    bool Contains(const std::string& kPart) const
    {
        for (const std::string& rkLine : m_kLines)
        {
            if (rkLine.find(kPart) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> m_kLines;
    std::function<void(const std::string&)> m_kAction;
};

/// Collects the lines of the component manager's trace while it lives.
class CTraceCapture : public CLineCapture
{
public:
    CTraceCapture() { CGUIComponentManager::GetInstance().GetTrace().AddObserver(this); }
    ~CTraceCapture() override { CGUIComponentManager::GetInstance().GetTrace().RemoveObserver(this); }
};

} // namespace TestSupport

#endif
