// The one list of the tool folders' registrations. Each function is declared
// here rather than in a header of its folder, so that this list, and the
// shared code that reads the registrations, include no tool's header.

#include "Tinkerdesk/Core/ToolRegistration.h"

#include "Tinkerdesk/AppModel.h"

namespace tinkerdesk {

void registerJSONFormatter(ToolRegistration&);
void registerBase64(ToolRegistration&);
void registerURL(ToolRegistration&);
void registerJWT(ToolRegistration&);
void registerHash(ToolRegistration&);
void registerIdentifiers(ToolRegistration&);
void registerTimestamp(ToolRegistration&);
void registerRegex(ToolRegistration&);
void registerNumberBase(ToolRegistration&);
void registerJSONTypes(ToolRegistration&);
void registerJSONPath(ToolRegistration&);
void registerYAML(ToolRegistration&);
void registerDiff(ToolRegistration&);
void registerListCompare(ToolRegistration&);
void registerHTMLEntities(ToolRegistration&);
void registerColor(ToolRegistration&);
void registerTextCase(ToolRegistration&);
void registerLines(ToolRegistration&);
void registerCron(ToolRegistration&);
void registerLorem(ToolRegistration&);
void registerQR(ToolRegistration&);
void registerCodeFormat(ToolRegistration&);
void registerCSV(ToolRegistration&);
void registerJSONTable(ToolRegistration&);
void registerCurl(ToolRegistration&);
void registerMarkdown(ToolRegistration&);
void registerStringInspector(ToolRegistration&);
void registerEscape(ToolRegistration&);
void registerCertificate(ToolRegistration&);
void registerPermissions(ToolRegistration&);
void registerHex(ToolRegistration&);
void registerBase64Image(ToolRegistration&);
void registerPassword(ToolRegistration&);
void registerGzip(ToolRegistration&);
void registerPipeline(ToolRegistration&);
void registerScripts(ToolRegistration&);
void registerHTMLPreview(ToolRegistration&);
void registerMarkupCode(ToolRegistration&);
void registerJSONPatch(ToolRegistration&);

void registerTextPack(ToolRegistration&);
void registerDataPack(ToolRegistration&);
void registerJSONPack(ToolRegistration&);
void registerCSVPack(ToolRegistration&);
void registerWebPack(ToolRegistration&);
void registerImagePack(ToolRegistration&);
void registerSecurityPack(ToolRegistration&);
void registerMiscPack(ToolRegistration&);

void registerEveryTool(ToolRegistration& registry) {
    // The older tools, in catalogue order (the code formatters' folder
    // registers SQL, XML and web, which follow each other there).
    registerJSONFormatter(registry);
    registerBase64(registry);
    registerURL(registry);
    registerJWT(registry);
    registerHash(registry);
    registerIdentifiers(registry);
    registerTimestamp(registry);
    registerRegex(registry);
    registerNumberBase(registry);
    registerJSONTypes(registry);
    registerJSONPath(registry);
    registerYAML(registry);
    registerDiff(registry);
    registerListCompare(registry);
    registerHTMLEntities(registry);
    registerColor(registry);
    registerTextCase(registry);
    registerLines(registry);
    registerCron(registry);
    registerLorem(registry);
    registerQR(registry);
    registerCodeFormat(registry);
    registerCSV(registry);
    registerJSONTable(registry);
    registerCurl(registry);
    registerMarkdown(registry);
    registerStringInspector(registry);
    registerEscape(registry);
    registerCertificate(registry);
    registerPermissions(registry);
    registerHex(registry);
    registerBase64Image(registry);
    registerPassword(registry);
    registerGzip(registry);
    registerPipeline(registry);
    registerScripts(registry);
    registerHTMLPreview(registry);
    registerMarkupCode(registry);
    registerJSONPatch(registry);
    // The packs, in the order their screen families are asked.
    registerTextPack(registry);
    registerDataPack(registry);
    registerJSONPack(registry);
    registerCSVPack(registry);
    registerWebPack(registry);
    registerImagePack(registry);
    registerSecurityPack(registry);
    registerMiscPack(registry);
    // Every other tool with a sample takes it as its main text, a pack tool
    // its second text too; registered here, where the model is known, so
    // that the sample's button and hint beneath the tools need not know it.
    for (Tool tool : allTools()) {
        if (!sample(tool) || registry.sample(tool)) continue;
        registry.sample(tool, [tool](AppModel& model, const SampleTexts& texts) {
            model.setInput(texts.input, tool);
            if (isPackTool(tool) && texts.secondary) model.packs().state(tool).setSecondary(*texts.secondary);
        });
    }
}

}  // namespace tinkerdesk
