#include "AppInstaller.h"
#include "CrashLog.h"
#include "Elevation.h"
#include "ExtractOnly.h"
#include "HandOver.h"
#include "InstallerIdentity.h"
#include "OutcomePages.h"
#include "PageAnswers.h"
#include "StartDecision.h"
#include "UnattendedInstall.h"
#include "WorkerPauses.h"
#include "../engine/Payload.h"
#include "../engine/ProductFolders.h"
#include "../engine/Replacement.h"
#include "../engine/SpaceCheck.h"
#include "../platform/Platform.h"
#include "../ui/UI.h"
#include "BinaryData.h"

#include <iostream>

namespace ZovAudio
{

namespace
{
    juce::Image loadBackground()
    {
        return juce::ImageCache::getFromMemory (BinaryData::BackgroundGradient_png, BinaryData::BackgroundGradient_pngSize);
    }

    std::pair<int, int> backgroundSize()
    {
        auto image = loadBackground();
        return { image.getWidth(), image.getHeight() };
    }

    juce::ValueTree freshTree (ValueTreeWrapper&& view)
    {
        view.setTree ({}, true);
        return view.getTree();
    }

    CommandLineOptions startOptions()
    {
        return parseArguments (juce::JUCEApplicationBase::getCommandLineParameterArray());
    }

    // An answer to --list or --help is all such a run prints, so that a script can read it as it
    // is; a run that installs or shows a window shows the manifest text at every load.
    ManifestEcho manifestEcho()
    {
        const auto options = startOptions();
        return options.help || options.list ? ManifestEcho::none : ManifestEcho::toStandardOutput;
    }

    std::unique_ptr<juce::Drawable> drawableFrom (const char* data, int size)
    {
        return juce::Drawable::createFromImageData (data, (size_t) size);
    }

    // The properties file may hold anything a program of the user put there. A headless run, an
    // answer and bad arguments never touch it; a windowed start takes the saved state over only
    // from the copy that handed over to it (its token), and otherwise starts from the shipped
    // defaults, replacing what it finds. A build that can install for the current user alone
    // writes the file only for a hand-over: an install that needs no rights leaves no state there.
    std::optional<ValueTreeFile::Options> propertiesFileFor (const CommandLineOptions& options)
    {
        if (options.headless || options.help || options.list || options.extractFolder.isNotEmpty() || options.error.isNotEmpty())
            return std::nullopt;

        ValueTreeFile::Options fileOptions;
        fileOptions.acceptSaved = [token = options.handOverToken] (const juce::ValueTree& saved) {
            return HandOver::isFor (saved, token);
        };
        fileOptions.writesOnlyWhenSaved = AllowedScopes::fromBuildOption (InstallerIdentity::getInstallScopes()).user;
        return fileOptions;
    }
}

ShippedManifestFirst::ShippedManifestFirst()
    : manifest (true, manifestEcho())
{
}

// The installer's names are fixed at build time; the version is the manifest's.
AppInstaller::AppInstaller()
    : ZovApp (freshTree (RuntimeProperties()),
              freshTree (AppProperties()),
              InstallerIdentity::getCompanyName(),
              InstallerIdentity::getInstallerName(),
              manifest.getAppVersion(),
              backgroundSize(),
              new juce::ComponentBoundsConstrainer(),
              propertiesFileFor (startOptions()))
{
    appProperties.attachAndListen (persistedTree);
    runtimeProperties.attachAndListen (runtimeTree);

    // A hand-over is acted on once: its token is spent as soon as it has been taken.
    if (persistedTree.hasProperty (HandOver::tokenId))
    {
        persistedTree.removeProperty (HandOver::tokenId, nullptr);
        propertiesFile.saveNow();
    }
}

AppInstaller::~AppInstaller()
{
    installation.reset();

    // The file stays only for the elevated copy this one has started. Any other end deletes it,
    // also one on the installation page or a headless one: the next start must not begin
    // installing by surprise.
    if (! handedOver)
        propertiesFile.deleteFile();

    masterReference.clear();
}

void AppInstaller::initialise (const juce::String& commandLine)
{
    const auto options = startOptions();
    const auto programName = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFileName();
    const auto allowed = AllowedScopes::fromBuildOption (InstallerIdentity::getInstallScopes());

    // What is installed, in each scope the build allows, looked for once and only when asked.
    // A user's own entry never steers an administrator's run (see proposedScope).
    std::optional<InstalledProduct> forEveryoneFound;
    auto forEveryone = [&]() -> const InstalledProduct& {
        if (! forEveryoneFound.has_value())
            forEveryoneFound = allowed.machine ? findInstalledProduct (manifest.getAppUuid(), manifest.getAppName(), InstallScope::machine)
                                               : InstalledProduct();
        return *forEveryoneFound;
    };

    const auto start = decideStart (options, manifest.getObjects(), { allowed, isRunningAsAdmin(), [&] { return forEveryone().isInstalled(); } });

    if (start.kind == RunKind::answer)
        return endWith (UnattendedInstall::answerOrRefuse (options, manifest.getObjects(), programName, allowed));

    const auto forUser = allowed.user ? findInstalledProduct (manifest.getAppUuid(), manifest.getAppName(), InstallScope::user) : InstalledProduct();
    const auto scope = start.scope;
    appProperties.setInstallScope (scope);

    // The welcome page offers the choice, and shows what is installed in the scope chosen.
    if (allowed.both())
    {
        runtimeProperties.setInstalledIn (InstallScope::machine, { forEveryone().version, forEveryone().previousFolders() });
        runtimeProperties.setInstalledIn (InstallScope::user, { forUser.version, forUser.previousFolders() });
    }

    if (start.kind == RunKind::needsRights)
        return endWith (1);

    // No window, no installed product looked for, no rights asked for.
    if (start.kind == RunKind::extractOnly)
        return endWith (ExtractOnly::run (options, manifest));

    // What is installed already: the welcome page says what INSTALL will do and offers the
    // folders the user chose last time; an unattended run goes there too.
    installed = scope == InstallScope::machine ? forEveryone() : forUser;
    runtimeProperties.setInstalledVersion (installed.version);
    runtimeProperties.setNativeMachine (Platform::get().nativeMachine());
    runtimeProperties.setPreviousFolders (installed.previousFolders());

    if (start.kind == RunKind::window)
    {
        // For the space the choices need, which the welcome page shows.
        PayloadArchive payload (openPayload());
        juce::StringPairArray sizes;

        for (auto& [name, bytes] : bytesPerObject (payload, manifest.getObjects(), embeddedNestedArchiveSizes()))
            sizes.set (name, juce::String (bytes));

        runtimeProperties.setObjectSizes (sizes);
    }

    ZovApp::initialise (commandLine);

    runtimeProperties.setBool (Ids::AdminPermissions, isRunningAsAdmin());

    if (start.kind == RunKind::headlessInstall)
    {
        runtimeProperties.setBool (Ids::RunningHeadless, true);

        auto manifestCopy = persistedTree.getOrCreateChildWithName (Ids::Manifest, nullptr);
        manifestCopy.removeAllChildren (nullptr);
        manifestCopy.removeAllProperties (nullptr);
        manifestCopy.copyPropertiesAndChildrenFrom (manifest.getTree(), nullptr);
        UnattendedInstall::applyChoices (options, manifestCopy, installed.previousFolders());
        appProperties.setDowngradeAllowed (options.allowDowngrade);
        appProperties.setReplaceInUse (options.replaceInUse);

        juce::String logProblem;
        const auto plan = InstallPlan::fromSavedChoices (persistedTree, manifest.getTree());
        auto logSink = UnattendedInstall::openLog (options, plan, logProblem);

        if (logProblem.isEmpty())
            logProblem = UnattendedInstall::refusedUninstallerFolder (options, plan);

        if (logProblem.isNotEmpty())
        {
            std::cerr << "Nothing was installed: " << logProblem << ".\n"
                      << std::flush;
            return endWith (UnattendedInstall::badArguments);
        }

        startInstallation (WorkerPauses::forThisRun());
        installation->onLogLine = logSink;   // before any posted line can arrive
        return;
    }

    std::pair<std::unique_ptr<juce::Drawable>, std::unique_ptr<juce::Drawable>> icons { drawableFrom (BinaryData::Close_Normal_svg, BinaryData::Close_Normal_svgSize),
                                                                                        drawableFrom (BinaryData::Close_Hover_svg, BinaryData::Close_Hover_svgSize) };
    enableSeamlessTitleBar (loadBackground(), std::move (icons));

    appProperties.onNextPageChanged = [this] (AppProperties::PageType page) { runInstallationIfReady ((int) page); };
    runInstallationIfReady (juce::var());
}

void AppInstaller::endWith (int exitCode)
{
    setApplicationReturnValue (exitCode);
    quit();
}

juce::Component* AppInstaller::createMainComponent()
{
    return new Installer::UI (getPageContext(), getTitleBarHeight());
}

Installer::PageContext AppInstaller::getPageContext()
{
    return { persistedTree, runtimeTree, manifest.getTree(), propertiesFile.getFile(), pageAnswers() };
}

InstallationInputs AppInstaller::inputsForSavedChoices (InstallationPauses pauses)
{
    InstallationInputs inputs;
    inputs.plan = InstallPlan::fromSavedChoices (persistedTree, manifest.getTree());
    inputs.payload = openPayload();
    inputs.nestedArchiveSizes = embeddedNestedArchiveSizes();
    inputs.plan.scopeInEntryName = AllowedScopes::fromBuildOption (InstallerIdentity::getInstallScopes()).both();
    // Read again, by the copy that installs: the start's answer may be old by now.
    inputs.installed = findInstalledProduct (inputs.plan.appUuid, inputs.plan.appName, inputs.plan.scope);
    inputs.entryIcon = juce::MemoryBlock (BinaryData::registry_ico, (size_t) BinaryData::registry_icoSize);
    inputs.pauses = pauses;
    inputs.atStep = stopAtStepFromEnvironment;
    return inputs;
}

void AppInstaller::startInstallation (InstallationPauses pauses)
{
    juce::WeakReference<AppInstaller> weakThis (this);
    installation.reset();
    installation = std::make_unique<Installation> (inputsForSavedChoices (pauses), runtimeTree, [weakThis] (const InstallationOutcome& outcome) {
        if (auto* self = weakThis.get())
            self->showOutcome (outcome);
    });
}

void AppInstaller::showOutcome (const InstallationOutcome& outcome)
{
    if (runtimeProperties.getBool (Ids::RunningHeadless))
        return endWith (UnattendedInstall::exitCodeFor (outcome.kind));

    OutcomePages::show (outcome, appProperties, runtimeProperties);
}

void AppInstaller::runInstallationIfReady (juce::var)
{
    if (appProperties.getNextPage() != AppProperties::Install)
        return;

    // For the current user alone no rights are needed: this copy installs, nothing is handed over.
    if (isRunningAsAdmin() || appProperties.getInstallScope() == InstallScope::user)
    {
        startInstallation (WorkerPauses::forThisRun());
        runtimeProperties.toggleChangePage();
        return;
    }

    // Asked before the system asks for rights: a DAW holding the plug-in is named now, and the
    // user closes it rather than confirm a prompt for nothing. The copy with rights asks again.
    if (showFilesInUse())
        return;

    juce::WeakReference<AppInstaller> weakThis (this);
    auto onResult = [weakThis] (const RelaunchOutcome& outcome) {
        if (auto* self = weakThis.get())
            self->onElevationResult (outcome);
    };

    runtimeProperties.setString (Ids::RelaunchError, {});

    // The copy with rights acts on the saved choices only with this run's own token.
    auto token = HandOver::makeToken();

    if (token.isEmpty())
    {
        onElevationResult ({ RelaunchOutcome::failed, "the system gave no random numbers for the hand-over", 0 });
        return;
    }

    persistedTree.setProperty (HandOver::tokenId, token, nullptr);

    // Without the saved choices the copy with rights would only open the welcome page again.
    if (! propertiesFile.saveNow())
    {
        onElevationResult ({ RelaunchOutcome::failed, "the choices could not be saved in " + propertiesFile.getFile().getFullPathName(), 0 });
        return;
    }

    relaunchElevated (onResult, { HandOver::argumentFor (token) });
}

bool AppInstaller::showFilesInUse()
{
    auto plan = InstallPlan::fromSavedChoices (persistedTree, manifest.getTree());

    if (plan.replaceInUse || plan.trusted.failed())
        return false;

    InstallationOutcome inUse;
    inUse.kind = InstallationOutcome::Kind::filesInUse;
    // In the scope chosen on the welcome page, which may not be the one proposed at the start; of
    // the record only what the run itself would act on.
    auto installedInScope = findInstalledProduct (plan.appUuid, plan.appName, plan.scope);
    inUse.heldFiles = findHeldFiles (replacedBy (plan, trustedRecordOf (installedInScope, plan, Platform::get())).files);

    if (inUse.heldFiles.isEmpty())
        return false;

    showOutcome (inUse);
    return true;
}

void AppInstaller::onElevationResult (const RelaunchOutcome& outcome)
{
    if (outcome.wasStarted())
    {
        handedOver = true;
        propertiesFile.saveNow();
        return;
    }

    forgetHandOver();

    // A refused prompt is the user's choice and ends the installer; any other failure leaves it
    // open with the choices kept, says why, and INSTALL tries again.
    if (outcome.result == RelaunchOutcome::failed)
        runtimeProperties.setString (Ids::RelaunchError,
                                     "The installer could not start itself with administrator rights ("
                                         + (outcome.systemMessage.isNotEmpty() ? outcome.systemMessage.trim() : juce::String ("unknown error"))
                                         + "). Administrator rights are needed to install " + manifest.getAppName()
                                         + ": press INSTALL to try again.");
}

void AppInstaller::forgetHandOver()
{
    // This view wrote the value, so it hears nothing of it: no new hand-over starts here.
    appProperties.setNextPage (AppProperties::Welcome);
    persistedTree.removeProperty (HandOver::tokenId, nullptr);
    propertiesFile.deleteFile();
}

}   // namespace ZovAudio
