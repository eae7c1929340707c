// Where the host's wrapper meets the processor, and the processor meets the editor.

#include "core/PluginProcessor.h"
#include "ui/ArtworkPreloader.h"
#include "ui/PluginEditor.h"

juce::AudioProcessorEditor* PluginProcessor::createEditor() {
    const ArtworkPreloader preloader;
    return new PluginEditor(*this, paramManager);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() {
#if JUCE_LINUX
    // The link belongs to the message thread, which on Linux may be JUCE's own and not the one that the host calls on.
    const juce::MessageManagerLock messageThreadHeld;
#endif
    auto processor = std::make_unique<PluginProcessor>();
    processor->getParamManager().attachHardware(true);
    return processor.release();
}
