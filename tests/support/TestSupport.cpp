#include "TestSupport.h"

namespace testSupport
{
juce::File temporaryHome()
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", {}));
}

bool pumpMessagesUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    auto* messageManager = juce::MessageManager::getInstance();

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= deadline)
            return false;
        messageManager->runDispatchLoopUntil (5);
    }
    return true;
}

void pumpMessagesFor (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
} // namespace testSupport
