/*
 * Holds a fixed table of .gitignore templates and turns a selection of them into one text. Lookup
 * by id and the search box style query both read that one table, which is built on first use, and
 * hand back copies of its entries. Combining resolves ids to templates in the order given, then
 * walks each body line by line, carrying comments along with the patterns they introduce and
 * optionally leaving out patterns already written. The set of patterns already written is shared
 * by all templates of one call, so the order of the selection decides which section keeps a common
 * pattern. Nothing is kept between calls apart from the table.
 */
#include "TinkerdeskKit/Misc/Gitignore.h"

#include <unordered_set>

#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Support/HashCombine.h"

namespace tinkerdesk {

namespace {

// Bodies are excerpts of the same-named templates of github/gitignore (its
// Global templates for operating systems, editors and archives). The macOS
// "Icon" pattern really ends in two carriage returns: the Finder names its
// custom-icon file "Icon\r".
std::vector<GitignoreTemplate> makeTable() {
    // Each entry is id, display name, kind, aliases and body. Ids and aliases must be lower case,
    // because search lowers the query and the display name but compares these two as they stand;
    // an alias with a capital could not be found by that letter. The order of entries is the order
    // in which templates are listed and, within each group of hits, found. Raw literals do not
    // process escapes, which is why the carriage returns of the macOS body sit in an ordinary
    // literal joined between two raw ones.
    return {
        {"macos", "macOS", GitignoreTemplate::Kind::os, {"mac", "osx", "apple", "ds_store"},
         R"gi(# General
.DS_Store
.AppleDouble
.LSOverride

# Icon must end with two \r
Icon)gi" "\r\r" R"gi(

# Thumbnails
._*

# Files that might appear in the root of a volume
.DocumentRevisions-V100
.fseventsd
.Spotlight-V100
.TemporaryItems
.Trashes
.VolumeIcon.icns
.com.apple.timemachine.donotpresent

# Directories potentially created on remote AFP share
.AppleDB
.AppleDesktop
Network Trash Folder
Temporary Items
.apdisk)gi"},
        {"windows", "Windows", GitignoreTemplate::Kind::os, {"win", "thumbs"},
         R"gi(# Windows thumbnail cache files
Thumbs.db
Thumbs.db:encryptable
ehthumbs.db
ehthumbs_vista.db

# Dump file
*.stackdump

# Folder config file
[Dd]esktop.ini

# Recycle Bin used on file shares
$RECYCLE.BIN/

# Windows Installer files
*.cab
*.msi
*.msix
*.msm
*.msp

# Windows shortcuts
*.lnk)gi"},
        {"linux", "Linux", GitignoreTemplate::Kind::os, {"unix"},
         R"gi(# Backup files left by editors
*~

# temporary files which can be created if a process still has a handle open of a deleted file
.fuse_hidden*

# KDE directory preferences
.directory

# Linux trash folder which might appear on any partition or disk
.Trash-*

# .nfs files are created when an open file is removed but is still being accessed
.nfs*)gi"},
        {"vscode", "VS Code", GitignoreTemplate::Kind::editor, {"visual studio code", "code"},
         R"gi(# Workspace settings
.vscode/*
!.vscode/settings.json
!.vscode/tasks.json
!.vscode/launch.json
!.vscode/extensions.json
!.vscode/*.code-snippets

# Local History for Visual Studio Code
.history/

# Built Visual Studio Code Extensions
*.vsix)gi"},
        {"jetbrains", "JetBrains", GitignoreTemplate::Kind::editor, {"intellij", "idea", "pycharm", "webstorm", "android studio", "rider", "clion", "goland"},
         R"gi(# User-specific stuff
.idea/**/workspace.xml
.idea/**/tasks.xml
.idea/**/usage.statistics.xml
.idea/**/dictionaries
.idea/**/shelf

# AWS User-specific
.idea/**/aws.xml

# Generated files
.idea/**/contentModel.xml

# Sensitive or high-churn files
.idea/**/dataSources/
.idea/**/dataSources.ids
.idea/**/dataSources.local.xml
.idea/**/sqlDataSources.xml
.idea/**/dynamic.xml
.idea/**/uiDesigner.xml
.idea/**/dbnavigator.xml

# Gradle
.idea/**/gradle.xml
.idea/**/libraries

# CMake
cmake-build-*/

# Mongo Explorer plugin
.idea/**/mongoSettings.xml

# File-based project format
*.iws

# IntelliJ
out/

# mpeltonen/sbt-idea plugin
.idea_modules/

# JIRA plugin
atlassian-ide-plugin.xml

# Crashlytics plugin (for Android Studio and IntelliJ)
com_crashlytics_export_strings.xml
crashlytics.properties
crashlytics-build.properties
fabric.properties)gi"},
        {"vim", "Vim", GitignoreTemplate::Kind::editor, {"neovim", "nvim"},
         R"gi(# Swap
[._]*.s[a-v][a-z]
[._]*.sw[a-p]
[._]s[a-rt-v][a-z]
[._]ss[a-gi-z]
[._]sw[a-p]

# Session
Session.vim
Sessionx.vim

# Temporary
.netrwhist
*~

# Auto-generated tag files
tags

# Persistent undo
[._]*.un~)gi"},
        {"emacs", "Emacs", GitignoreTemplate::Kind::editor, {},
         R"gi(# -*- mode: gitignore; -*-
*~
\#*\#
/.emacs.desktop
/.emacs.desktop.lock
*.elc
auto-save-list
tramp
.\#*

# Org-mode
.org-id-locations
*_archive

# flymake-mode
*_flymake.*

# eshell files
/eshell/history
/eshell/lastdir

# elpa packages
/elpa/

# reftex files
*.rel

# AUCTeX auto folder
/auto/)gi"},
        {"sublime", "Sublime Text", GitignoreTemplate::Kind::editor, {"sublime"},
         R"gi(# Cache files for Sublime Text
*.tmlanguage.cache
*.tmPreferences.cache
*.stTheme.cache

# Workspace files are user-specific
*.sublime-workspace

# SFTP configuration file
sftp-config.json
sftp-config-alt*.json

# Package control specific files
Package Control.last-run
Package Control.ca-list
Package Control.ca-bundle
Package Control.system-ca-bundle
Package Control.cache/
Package Control.ca-certs/
Package Control.merged-ca-bundle
Package Control.user-ca-bundle
oscrypto-ca-bundle.crt
bh_unicode_properties.cache

# Sublime-github package stores a github token in this file
GitHub.sublime-settings)gi"},
        {"visualstudio", "Visual Studio", GitignoreTemplate::Kind::editor, {"vs", "msbuild", "csharp", "c#"},
         R"gi(# User-specific files
*.rsuser
*.suo
*.user
*.userosscache
*.sln.docstates

# Build results
[Dd]ebug/
[Dd]ebugPublic/
[Rr]elease/
[Rr]eleases/
x64/
x86/
[Ww][Ii][Nn]32/
[Aa][Rr][Mm]/
[Aa][Rr][Mm]64/
bld/
[Bb]in/
[Oo]bj/
[Ll]og/
[Ll]ogs/

# Visual Studio cache/options directory
.vs/

# MSTest test Results
[Tt]est[Rr]esult*/
[Bb]uild[Ll]og.*

# NuGet Packages
*.nupkg
*.snupkg
**/[Pp]ackages/*
!**/[Pp]ackages/build/

# Files built by Visual Studio
*_i.c
*_p.c
*.ilk
*.obj
*.pch
*.pdb
*.tmp
*.log)gi"},
        {"xcode", "Xcode", GitignoreTemplate::Kind::language, {"ios", "apple", "objective-c", "objc"},
         R"gi(# Xcode
#
# gitignore contributors: remember to update Global/Xcode.gitignore, Objective-C.gitignore & Swift.gitignore

## User settings
xcuserdata/

## Xcode 8 and earlier
*.xcscmblueprint
*.xccheckout

## Build generated
build/
DerivedData/

## Various settings
*.pbxuser
!default.pbxuser
*.mode1v3
!default.mode1v3
*.mode2v3
!default.mode2v3
*.perspectivev3
!default.perspectivev3)gi"},
        {"swift", "Swift", GitignoreTemplate::Kind::language, {"swiftpm", "spm", "ios", "cocoapods", "carthage", "fastlane"},
         R"gi(# Xcode
## User settings
xcuserdata/

## Obj-C/Swift specific
*.hmap

## App packaging
*.ipa
*.dSYM.zip
*.dSYM

## Playgrounds
timeline.xctimeline
playground.xcworkspace

# Swift Package Manager
# Packages/
# Package.pins
# Package.resolved
.build/
.swiftpm/

# CocoaPods
# Pods/

# Carthage
Carthage/Build/

# Accio dependency management
Dependencies/
.accio/

# fastlane
fastlane/report.xml
fastlane/Preview.html
fastlane/screenshots/**/*.png
fastlane/test_output

# Code Injection
iOSInjectionProject/)gi"},
        {"node", "Node", GitignoreTemplate::Kind::language, {"javascript", "js", "npm", "yarn", "pnpm", "typescript", "ts", "react", "vue", "angular"},
         R"gi(# Logs
logs
*.log
npm-debug.log*
yarn-debug.log*
yarn-error.log*
lerna-debug.log*
.pnpm-debug.log*

# Diagnostic reports (https://nodejs.org/api/report.html)
report.[0-9]*.[0-9]*.[0-9]*.[0-9]*.json

# Runtime data
pids
*.pid
*.seed
*.pid.lock

# Directory for instrumented libs generated by jscoverage/JSCover
lib-cov

# Coverage directory used by tools like istanbul
coverage
*.lcov

# nyc test coverage
.nyc_output

# Grunt intermediate storage
.grunt

# Bower dependency directory (https://bower.io/)
bower_components

# node-waf configuration
.lock-wscript

# Compiled binary addons (https://nodejs.org/api/addons.html)
build/Release

# Dependency directories
node_modules/
jspm_packages/

# TypeScript cache
*.tsbuildinfo

# Optional npm cache directory
.npm

# Optional eslint cache
.eslintcache

# Optional REPL history
.node_repl_history

# Output of 'npm pack'
*.tgz

# Yarn Integrity file
.yarn-integrity

# dotenv environment variable files
.env
.env.development.local
.env.test.local
.env.production.local
.env.local

# Next.js build output
.next
out

# Nuxt.js build / generate output
.nuxt
dist)gi"},
        {"nextjs", "Next.js", GitignoreTemplate::Kind::language, {"next", "vercel", "react"},
         R"gi(# dependencies
/node_modules
/.pnp
.pnp.js

# testing
/coverage

# next.js
/.next/
/out/

# production
/build

# misc
.DS_Store
*.pem

# debug
npm-debug.log*
yarn-debug.log*
yarn-error.log*

# local env files
.env*.local

# vercel
.vercel

# typescript
*.tsbuildinfo
next-env.d.ts)gi"},
        {"deno", "Deno", GitignoreTemplate::Kind::language, {"deno"},
         R"gi(# Deno cache
/.deno/)gi"},
        {"python", "Python", GitignoreTemplate::Kind::language, {"py", "pip", "venv", "poetry", "pytest", "jupyter"},
         R"gi(# Byte-compiled / optimized / DLL files
__pycache__/
*.py[cod]
*$py.class

# C extensions
*.so

# Distribution / packaging
.Python
build/
develop-eggs/
dist/
downloads/
eggs/
.eggs/
lib/
lib64/
parts/
sdist/
var/
wheels/
*.egg-info/
.installed.cfg
*.egg
MANIFEST

# Installer logs
pip-log.txt
pip-delete-this-directory.txt

# Unit test / coverage reports
htmlcov/
.tox/
.nox/
.coverage
.coverage.*
.cache
nosetests.xml
coverage.xml
*.cover
.hypothesis/
.pytest_cache/

# Sphinx documentation
docs/_build/

# PyBuilder
.pybuilder/
target/

# Jupyter Notebook
.ipynb_checkpoints

# IPython
profile_default/
ipython_config.py

# pyenv
.python-version

# Environments
.env
.venv
env/
venv/
ENV/

# Celery stuff
celerybeat-schedule
celerybeat.pid

# Spyder project settings
.spyderproject
.spyproject

# mypy
.mypy_cache/

# Ruff stuff
.ruff_cache/

# PyCharm
#  JetBrains specific template is maintained in a separate JetBrains.gitignore
#.idea/)gi"},
        {"django", "Django", GitignoreTemplate::Kind::language, {"python", "web"},
         R"gi(# Django stuff
*.log
*.pot
*.pyc
__pycache__/
local_settings.py
db.sqlite3
db.sqlite3-journal
media)gi"},
        {"jupyter", "Jupyter Notebooks", GitignoreTemplate::Kind::language, {"ipynb", "notebook", "ipython"},
         R"gi(# Jupyter Notebook
.ipynb_checkpoints
*/.ipynb_checkpoints/*

# IPython
profile_default/)gi"},
        {"go", "Go", GitignoreTemplate::Kind::language, {"golang"},
         R"gi(# Binaries for programs and plugins
*.exe
*.exe~
*.dll
*.so
*.dylib

# Test binary, built with `go test -c`
*.test

# Output of the go coverage tool, specifically when used with LiteIDE
*.out

# Dependency directories (remove the comment below to include it)
# vendor/

# Go workspace file
go.work)gi"},
        {"rust", "Rust", GitignoreTemplate::Kind::language, {"cargo", "crate"},
         R"gi(# Generated by Cargo
# will have compiled files and executables
debug/
target/

# Remove Cargo.lock from gitignore if creating an executable, leave it for libraries
Cargo.lock

# These are backup files generated by rustfmt
**/*.rs.bk

# MSVC Windows builds of rustc generate these, which store debugging information
*.pdb)gi"},
        {"c", "C", GitignoreTemplate::Kind::language, {"gcc", "clang"},
         R"gi(# Prerequisites
*.d

# Object files
*.o
*.ko
*.obj
*.elf

# Linker output
*.ilk
*.map
*.exp

# Precompiled Headers
*.gch
*.pch

# Libraries
*.lib
*.a
*.la
*.lo

# Shared objects (inc. Windows DLLs)
*.dll
*.so
*.so.*
*.dylib

# Executables
*.exe
*.out
*.app
*.i*86
*.x86_64
*.hex

# Debug files
*.dSYM/
*.su
*.idb
*.pdb)gi"},
        {"cpp", "C++", GitignoreTemplate::Kind::language, {"cplusplus", "cxx"},
         R"gi(# Prerequisites
*.d

# Compiled Object files
*.slo
*.lo
*.o
*.obj

# Precompiled Headers
*.gch
*.pch

# Linker files
*.ilk

# Debugger Files
*.pdb

# Compiled Dynamic libraries
*.so
*.dylib
*.dll

# Fortran module files
*.mod
*.smod

# Compiled Static libraries
*.lai
*.la
*.a
*.lib

# Executables
*.exe
*.out
*.app

# debug information files
*.dwo)gi"},
        {"cmake", "CMake", GitignoreTemplate::Kind::tool, {"cpp", "c"},
         R"gi(# CMake build tree
CMakeLists.txt.user
CMakeCache.txt
CMakeFiles
CMakeScripts
Testing
Makefile
cmake_install.cmake
install_manifest.txt
compile_commands.json
CTestTestfile.cmake
_deps)gi"},
        {"zig", "Zig", GitignoreTemplate::Kind::language, {},
         R"gi(# Zig build
.zig-cache/
zig-out/)gi"},
        {"java", "Java", GitignoreTemplate::Kind::language, {"jvm", "jar"},
         R"gi(# Compiled class file
*.class

# Log file
*.log

# BlueJ files
*.ctxt

# Mobile Tools for Java (J2ME)
.mtj.tmp/

# Package Files #
*.jar
*.war
*.nar
*.ear
*.zip
*.tar.gz
*.rar

# virtual machine crash logs
hs_err_pid*
replay_pid*)gi"},
        {"kotlin", "Kotlin", GitignoreTemplate::Kind::language, {"jvm", "kt"},
         R"gi(# Compiled class file
*.class

# Log file
*.log

# Package Files #
*.jar
*.war
*.nar
*.ear
*.zip
*.tar.gz
*.rar

# virtual machine crash logs
hs_err_pid*
replay_pid*

# Kotlin compiler daemon
.kotlin/)gi"},
        {"gradle", "Gradle", GitignoreTemplate::Kind::tool, {"jvm", "android", "kotlin"},
         R"gi(# Gradle build output
.gradle
**/build/
!src/**/build/

# Ignore Gradle GUI config
gradle-app.setting

# Keep the Gradle wrapper jar
!gradle-wrapper.jar

# Keep the Gradle wrapper properties
!gradle-wrapper.properties

# Cache of project
.gradletasknamecache

# Eclipse Core
.project
# JDT-specific (Eclipse Java Development Tools)
.classpath)gi"},
        {"maven", "Maven", GitignoreTemplate::Kind::tool, {"jvm", "pom"},
         R"gi(# Maven build output
target/
pom.xml.tag
pom.xml.releaseBackup
pom.xml.versionsBackup
pom.xml.next
release.properties
dependency-reduced-pom.xml
buildNumber.properties
.mvn/timing.properties
# Maven wrapper without the binary jar
.mvn/wrapper/maven-wrapper.jar

# Eclipse m2e generated files
# Eclipse Core
.project
# JDT-specific (Eclipse Java Development Tools)
.classpath)gi"},
        {"android", "Android", GitignoreTemplate::Kind::language, {"kotlin", "gradle", "apk"},
         R"gi(# Gradle files
.gradle/
build/

# Local configuration file (sdk path, etc)
local.properties

# Log/OS Files
*.log

# Android Studio generated files and folders
captures/
.externalNativeBuild/
.cxx/
*.apk
output.json

# IntelliJ
*.iml
.idea/
misc.xml
deploymentTargetDropDown.xml
render.experimental.xml

# Keystore files
*.jks
*.keystore

# Google Services (e.g. APIs or Firebase)
google-services.json

# Android Profiling
*.hprof)gi"},
        {"scala", "Scala", GitignoreTemplate::Kind::language, {"sbt", "jvm"},
         R"gi(# Compiled classes and logs
*.class
*.log

# virtual machine crash logs
hs_err_pid*

# sbt
target/
project/target/
project/project/

# Metals and Bloop
.metals/
.bloop/
.bsp/)gi"},
        {"dotnet", ".NET", GitignoreTemplate::Kind::language, {"csharp", "c#", "fsharp", "nuget", "aspnet"},
         R"gi(## A streamlined .gitignore for modern .NET projects

# Build results
[Dd]ebug/
[Dd]ebugPublic/
[Rr]elease/
[Rr]eleases/
x64/
x86/
[Ww][Ii][Nn]32/
[Aa][Rr][Mm]/
[Aa][Rr][Mm]64/
bld/
[Bb]in/
[Oo]bj/
[Ll]og/
[Ll]ogs/

# .NET Core
project.lock.json
project.fragment.lock.json
artifacts/

# ASP.NET Scaffolding
ScaffoldingReadMe.txt

# NuGet Packages
*.nupkg
*.snupkg)gi"},
        {"ruby", "Ruby", GitignoreTemplate::Kind::language, {"gem", "bundler", "rspec"},
         R"gi(# Packages and build output
*.gem
*.rbc
/.config
/coverage/
/InstalledFiles
/pkg/
/spec/reports/
/spec/examples.txt
/tmp/

# Ignore Byebug command history file.
.byebug_history

## Documentation cache and generated files:
/.yardoc/
/_yardoc/
/doc/
/rdoc/

## Environment normalization:
/.bundle/
/vendor/bundle
/lib/bundler/man/

# Remote config files RuboCop pulls in
# .rubocop-https?--*)gi"},
        {"rails", "Rails", GitignoreTemplate::Kind::language, {"ruby", "ruby on rails"},
         R"gi(# Test and build leftovers
*.rbc
capybara-*.html
.rspec
/db/*.sqlite3
/db/*.sqlite3-journal
/db/*.sqlite3-[0-9]*
/public/system
/coverage/
/spec/tmp
rerun.txt

# Ignore all logfiles and tempfiles.
/log/*
/tmp/*
!/log/.keep
!/tmp/.keep

# Secrets
config/initializers/secret_token.rb
config/master.key

# dotenv, dotenv-rails
.env

## Environment normalization:
/.bundle
/vendor/bundle

# Ignore node_modules
node_modules/

# Ignore precompiled javascript packs
/public/packs
/public/packs-test
/public/assets

# Ignore yarn files
/yarn-error.log
yarn-debug.log*
.yarn-integrity

# Ignore uploaded files in development
/storage/*
!/storage/.keep
/public/uploads)gi"},
        {"php", "PHP / Composer", GitignoreTemplate::Kind::language, {"composer", "php"},
         R"gi(# Composer
composer.phar
/vendor/

# PHPUnit
.phpunit.result.cache
.phpunit.cache

# Commit your application's lock file; a library may ignore it
# composer.lock

# PHP CS Fixer
.php-cs-fixer.cache)gi"},
        {"laravel", "Laravel", GitignoreTemplate::Kind::language, {"php", "artisan"},
         R"gi(# Dependencies
/vendor/
node_modules/
npm-debug.log
yarn-error.log

# Laravel 4 specific
bootstrap/compiled.php
app/storage/

# Laravel 5 & Lumen specific
public/storage
public/hot

# Laravel 5 & Lumen specific with changed public path
public_html/storage
public_html/hot

# Local environment and secrets
storage/*.key
.env
Homestead.yaml
Homestead.json
/.vagrant
.phpunit.result.cache

# Build output and caches
/public/build
/storage/pail
.env.backup
.env.production
auth.json)gi"},
        {"flutter", "Dart / Flutter", GitignoreTemplate::Kind::language, {"dart", "pub"},
         R"gi(# Miscellaneous
*.class
*.log
*.pyc
*.swp
.DS_Store
.atom/
.buildlog/
.history
.svn/
migrate_working_dir/

# Flutter/Dart/Pub related
**/doc/api/
**/ios/Flutter/.last_build_id
.dart_tool/
.flutter-plugins
.flutter-plugins-dependencies
.pub-cache/
.pub/
/build/

# Symbolication related
app.*.symbols

# Obfuscation related
app.*.map.json

# Android Studio will place build artifacts here
/android/app/debug
/android/app/profile
/android/app/release)gi"},
        {"elixir", "Elixir", GitignoreTemplate::Kind::language, {"phoenix", "erlang", "mix"},
         R"gi(# Mix build output
/_build
/cover
/deps
/doc
erl_crash.dump
*.ez
*.beam
.elixir_ls/)gi"},
        {"haskell", "Haskell", GitignoreTemplate::Kind::language, {"cabal", "stack", "ghc"},
         R"gi(# Cabal and Stack build output
dist
dist-*
cabal-dev
.stack-work/
cabal.project.local

# GHC object and interface files
*.o
*.hi
*.hie
*.dyn_o
*.dyn_hi

# Profiling and coverage
.hpc
*.prof
*.hp

# Environments
.cabal-sandbox/
.ghc.environment.*)gi"},
        {"r", "R", GitignoreTemplate::Kind::language, {"rstudio", "rproj"},
         R"gi(# History files
.Rhistory
.Rapp.history

# Session Data files
.RData
.RDataTmp

# User-specific files
.Ruserdata

# Output files from R CMD build
/*.tar.gz

# Output files from R CMD check
/*.Rcheck/

# RStudio files
.Rproj.user/

# produced vignettes
vignettes/*.html
vignettes/*.pdf

# OAuth2 token
.httr-oauth

# knitr and R markdown default cache directories
*_cache/
/cache/

# R Environment Variables
.Renviron)gi"},
        {"latex", "LaTeX", GitignoreTemplate::Kind::language, {"tex", "overleaf"},
         R"gi(## Core latex/pdflatex auxiliary files:
*.aux
*.lof
*.log
*.lot
*.fls
*.out
*.toc
*.fmt
*.fot
*.cb
*.cb2
.*.lb

## Intermediate documents:
*.dvi
*.xdv
*-converted-to.*

## Generated if empty string is given at "Please type another file name for output:"
.pdf

## Bibliography auxiliary files (bibtex/biblatex/biber):
*.bbl
*.bcf
*.blg
*-blx.aux
*-blx.bib
*.run.xml

## Build tool auxiliary files:
*.fdb_latexmk
*.synctex
*.synctex(busy)
*.synctex.gz
*.synctex.gz(busy)
*.pdfsync)gi"},
        {"unity", "Unity", GitignoreTemplate::Kind::language, {"game", "csharp"},
         R"gi(# Unity generated folders
/[Ll]ibrary/
/[Tt]emp/
/[Oo]bj/
/[Bb]uild/
/[Bb]uilds/
/[Ll]ogs/
/[Uu]ser[Ss]ettings/

# MemoryCaptures can get excessive in size.
# They also could contain extremely sensitive data
/[Mm]emoryCaptures/

# Recordings can get excessive in size
/[Rr]ecordings/

# Uncomment this line if you wish to ignore the asset store tools plugin
# /[Aa]ssets/AssetStoreTools*

# Autogenerated Jetbrains Rider plugin
/[Aa]ssets/Plugins/Editor/JetBrains*

# Visual Studio cache directory
.vs/

# Gradle cache directory
.gradle/

# Autogenerated VS/MD/Consulo solution and project files
ExportedObj/
.consulo/
*.csproj
*.unityproj
*.sln
*.suo
*.tmp
*.user
*.userprefs
*.pidb
*.booproj
*.svd
*.pdb
*.mdb
*.opendb
*.VC.db

# Unity3D generated meta files
*.pidb.meta
*.pdb.meta
*.mdb.meta

# Unity3D generated file on crash reports
sysinfo.txt

# Builds
*.apk
*.aab
*.unitypackage
*.app

# Crashlytics generated file
crashlytics-build.properties

# Packed Addressables
/[Aa]ssets/[Aa]ddressable[Aa]ssets[Dd]ata/*/*.bin*

# Temporary auto-generated Android Assets
/[Aa]ssets/[Ss]treamingAssets/aa.meta
/[Aa]ssets/[Ss]treamingAssets/aa/*)gi"},
        {"unreal", "Unreal Engine", GitignoreTemplate::Kind::language, {"ue4", "ue5", "game"},
         R"gi(# Visual Studio 2015 user specific files
.vs/

# Compiled Object files
*.slo
*.lo
*.o
*.obj

# Precompiled Headers
*.gch
*.pch

# Compiled Dynamic libraries
*.so
*.dylib
*.dll

# Fortran module files
*.mod

# Compiled Static libraries
*.lai
*.la
*.a
*.lib

# Executables
*.exe
*.out
*.app
*.ipa

# These project files can be generated by the engine
*.xcodeproj
*.xcworkspace
*.sln
*.suo
*.opensdf
*.sdf
*.VC.db
*.VC.opendb

# Precompiled Assets
SourceArt/**/*.png
SourceArt/**/*.tga

# Binary Files
Binaries/*
Plugins/**/Binaries/*

# Builds
Build/*

# Whitelist PakBlacklist-<BuildConfiguration>.txt files
!Build/*/
Build/*/**
!Build/*/PakBlacklist*.txt

# Don't ignore icon files in Build
!Build/**/*.ico

# Built data for maps
*_BuiltData.uasset

# Configuration files generated by the Editor
Saved/*

# Compiled source files for the engine to use
Intermediate/*
Plugins/**/Intermediate/*

# Cache files for the editor to use
DerivedDataCache/*)gi"},
        {"godot", "Godot", GitignoreTemplate::Kind::language, {"game", "gdscript"},
         R"gi(# Godot 4+ specific ignores
.godot/
/android/

# Godot-specific ignores
.import/
export.cfg
export_credentials.cfg

# Imported translations (automatically generated from CSV files)
*.translation

# Mono-specific ignores
.mono/
data_*/
mono_crash.*.json)gi"},
        {"terraform", "Terraform", GitignoreTemplate::Kind::tool, {"tf", "hcl", "opentofu", "iac"},
         R"gi(# Local .terraform directories
.terraform/

# .tfstate files
*.tfstate
*.tfstate.*

# Crash log files
crash.log
crash.*.log

# Exclude all .tfvars files, which are likely to contain sensitive data, such as
# password, private keys, and other secrets.
*.tfvars
*.tfvars.json

# Ignore override files as they are usually used to override resources locally
override.tf
override.tf.json
*_override.tf
*_override.tf.json

# Ignore transient lock info files created by terraform apply
.terraform.tfstate.lock.info

# Ignore CLI configuration files
.terraformrc
terraform.rc)gi"},
        {"docker", "Docker", GitignoreTemplate::Kind::tool, {"compose", "container"},
         R"gi(# Local overrides for Compose
docker-compose.override.yml
compose.override.yaml

# Environment files passed to containers
.env

# Persistent volume data
data/)gi"},
        {"ansible", "Ansible", GitignoreTemplate::Kind::tool, {"playbook"},
         R"gi(# Ansible
*.retry)gi"},
        {"serverless", "Serverless", GitignoreTemplate::Kind::tool, {"aws", "lambda"},
         R"gi(# Serverless directories
.serverless)gi"},
        {"dotenv", "dotenv", GitignoreTemplate::Kind::tool, {"env", "secrets", "environment"},
         R"gi(# dotenv environment
.env)gi"},
        {"archives", "Archives", GitignoreTemplate::Kind::tool, {"zip", "tar"},
         R"gi(# It's better to unpack these files and commit the raw source
# because git has its own built in compression methods.
*.7z
*.jar
*.rar
*.zip
*.gz
*.tgz
*.bz2
*.xz
*.lzma
*.cab
*.zst

# Packing-only formats
*.iso
*.tar

# Package management formats
*.dmg
*.gem
*.deb
*.rpm
*.msi
*.txz)gi"},
    };
}

// Plain substring test that is sensitive to case, so callers must lower both sides first. An empty
// part is found in any text, at position 0.
bool contains(std::string_view text, std::string_view part) noexcept {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

// Maps a kind to its label; gitignoreKind reads this same mapping backwards, so changing a label
// here also changes the text accepted there. The views point at string literals and stay valid for
// the whole run.
std::string_view rawValue(GitignoreTemplate::Kind kind) noexcept {
    // There is no default case, which lets compilers that check switches over enums warn when an
    // enumerator is added without a label.
    switch (kind) {
        case GitignoreTemplate::Kind::os: return "Operating Systems";
        case GitignoreTemplate::Kind::editor: return "Editors & IDEs";
        case GitignoreTemplate::Kind::language: return "Languages & Frameworks";
        case GitignoreTemplate::Kind::tool: return "Tools";
    }
    // Reached only by a value that has no case above, such as an integer cast to the enum. The
    // labels above are all non-empty, so an empty result cannot be mistaken for one of them.
    return {};
}

// Inverts rawValue by trying each listed kind, so the two cannot drift apart. The match is exact:
// "Tools" gives the tool kind, while "tools" or "Tools " gives nothing. A kind that is missing
// from allGitignoreKinds can never be returned, even if it has a label.
std::optional<GitignoreTemplate::Kind> gitignoreKind(std::string_view text) noexcept {
    for (GitignoreTemplate::Kind kind : allGitignoreKinds)
        if (rawValue(kind) == text) return kind;
    return std::nullopt;
}

namespace Gitignore {

// Owner of the single table. The reference stays valid until static objects are destroyed at exit,
// and because the table is const, callers can read it from several threads at once.
const std::vector<GitignoreTemplate>& templates() {
    // A local static is initialised on the first call only, and the language makes simultaneous
    // first calls wait for one another, so makeTable runs once and needs no lock here.
    static const std::vector<GitignoreTemplate> table = makeTable();
    return table;
}

// Linear scan that returns a copy, body included, so the caller may change or move from the result
// without touching the table. The id is compared exactly: "macos" is found, the display name
// "macOS" is not. The first hit wins, so ids must stay unique; a second entry with the same id
// would be listed and searched but never returned here.
std::optional<GitignoreTemplate> templateFor(std::string_view id) {
    for (const GitignoreTemplate& t : templates())
        if (t.id == id) return t;
    // An unknown id is an ordinary outcome, not an error; combine depends on this to skip it.
    return std::nullopt;
}

// Finds templates whose name, id or alias contains the query, with name and id hits ahead of alias
// hits. Bodies are not searched, so a file pattern such as "*.pyc" finds nothing by itself. For
// "android" the result is Android, JetBrains, Gradle: the first matches by name, the other two by
// the aliases "android studio" and "android", although both stand earlier in the table.
std::vector<GitignoreTemplate> search(std::string_view query) {
    // Blanks around the query are dropped and its case is folded once, before the loop, so " Ruby
    // " behaves like "ruby". Blanks inside it stay and have to match, as in "ruby on rails".
    const std::string q = ASCII::lowercased(ASCII::trimmed(query, ASCII::spacesAndTabs));
    // An empty or blank query means no filter and gives a copy of the whole table in its own
    // order. The loop below would come to the same result, since every name contains the empty
    // string; returning here spares the matching.
    if (q.empty()) return templates();
    // Two lists rather than a sort: each is filled in table order, so hits of the same rank keep
    // that order after they are joined.
    std::vector<GitignoreTemplate> byName;
    std::vector<GitignoreTemplate> byAlias;
    for (const GitignoreTemplate& t : templates()) {
        // Only the name needs folding, as ids are lower case already. Testing the id as well
        // catches spellings the name lacks: "cpp" is not part of "C++", nor "nextjs" of "Next.js".
        if (contains(ASCII::lowercased(t.name), q) || contains(t.id, q)) {
            byName.push_back(t);
            // Without this a template whose name and alias both match would be listed twice;
            // "deno", for one, is both the id and an alias of Deno.
            continue;
        }
        // Aliases match by substring too, so "python" finds Django through "python" and Jupyter
        // Notebooks through "ipython".
        for (const std::string& alias : t.aliases) {
            if (contains(alias, q)) {
                byAlias.push_back(t);
                // One matching alias is enough. Going on would add the template again for each
                // further match, as with Rails, where "ruby" is part of both "ruby" and "ruby on
                // rails".
                break;
            }
        }
    }
    byName.insert(byName.end(), byAlias.begin(), byAlias.end());
    return byName;
}

// Builds the combined text in one pass over each body, one section per template in the order of
// `chosen`. Blank lines of the bodies are dropped, and comments are written only together with a
// pattern that follows them. Docker followed by dotenv with dedupe on gives patternCount 4 and
// duplicatesRemoved 1: the only pattern of dotenv, ".env", was already written by Docker, so
// dotenv gets no section.
GitignoreOutput combineTemplates(const std::vector<GitignoreTemplate>& chosen, bool dedupe, bool header) {
    GitignoreOutput out;
    // Declared outside the loop so that a pattern is recognised across templates and not just
    // within one. Since it holds views, `chosen` must not be changed while this function runs.
    std::unordered_set<std::string_view> seen;  // views into the bodies of `chosen`
    std::string body;
    for (const GitignoreTemplate& t : chosen) {
        // Both lists start afresh for each template. Comments still pending at the end of a body
        // are therefore discarded and cannot slip into the next section; the closing PyCharm note
        // of the Python template disappears this way.
        std::vector<std::string_view> kept;
        std::vector<std::string_view> pending;
        // A shrinking view over the body: each round takes the first line and then cuts it off,
        // without copying text.
        std::string_view rest = t.body;
        while (true) {
            const std::size_t lf = rest.find('\n');
            // When no newline is left, lf is npos and substr takes all that remains, so a last
            // line without a newline is handled like any other. Trimming makes the duplicate test
            // independent of stray blanks, and it also means that a template cannot hold a pattern
            // whose leading or trailing blanks matter.
            const std::string_view line = ASCII::trimmed(rest.substr(0, lf), ASCII::spacesAndTabs);
            if (!line.empty()) {
                // Only a line that starts with a bare '#' is a comment. The Emacs pattern "\#*\#"
                // starts with a backslash, git's way to escape the sign, and so is treated as a
                // pattern.
                if (line.front() == '#') {
                    // Held back until a pattern is kept. The wait goes on across dropped
                    // duplicates: with C after Go, "*.dll" and "*.so" are dropped, and the comment
                    // on shared objects comes out above "*.so.*", the first pattern of that group
                    // to be kept.
                    pending.push_back(line);
                } else if (dedupe && line.front() != '!' && seen.contains(line)) {
                    // The comparison is on the exact text, so "node_modules/" from Node and
                    // "/node_modules" from Next.js both stay. Lines starting with '!' never get
                    // here: in a .gitignore the last matching pattern decides, so an exception has
                    // to stay behind the pattern it relaxes, as "!default.pbxuser" does after
                    // "*.pbxuser".
                    ++out.duplicatesRemoved;
                } else {
                    // Comments only ever introduce the patterns after them.
                    kept.insert(kept.end(), pending.begin(), pending.end());
                    // Emptied once written, so that a comment heading several patterns appears
                    // only above the first one kept; the five patterns under "# Swap" in Vim share
                    // a single heading.
                    pending.clear();
                    kept.push_back(line);
                    // Recorded whether or not dedupe is on, as the set is consulted only when it
                    // is.
                    seen.insert(line);
                    // Counts the lines that take effect, exceptions with '!' included and comments
                    // left out. Each pattern line raises either this counter or duplicatesRemoved,
                    // so the two add up to the pattern lines read.
                    ++out.patternCount;
                }
            }
            // Tested after the line has been handled; leaving the loop any earlier would lose the
            // last pattern, since the bodies do not end in a newline.
            if (lf == std::string_view::npos) break;
            // Skips the newline too. Without the + 1 the next search would find the same newline
            // at position 0 and the loop would never end.
            rest.remove_prefix(lf + 1);
        }
        // A template with nothing left gets neither a heading nor a separator, which avoids an
        // empty section.
        if (kept.empty()) continue;
        // Sections end without a newline, so the first of these two closes the last line and the
        // second makes the blank line between sections.
        if (!body.empty()) body += "\n\n";
        if (header) {
            // The heading starts with '#', so git reads it as a comment and the output can be used
            // as it is.
            body += "### ";
            body += t.name;
            body += " ###\n";
        }
        for (std::size_t i = 0; i < kept.size(); ++i) {
            // Newlines go between lines only, leaving the end of the section open for the
            // separator above or for the final newline.
            if (i > 0) body += '\n';
            body += kept[i];
        }
    }
    // Reached when nothing was chosen or no body held a pattern. The text then stays empty,
    // without even the title lines. No duplicate can have been counted either, because the first
    // pattern seen is always kept.
    if (body.empty()) return out;
    // The title is added last and only when there is something below it, which is why the sections
    // are collected in a separate string.
    if (header) {
        out.text = "# Generated by Tinkerdesk \u2014 ";
        // Goes through `chosen` rather than the sections written, so a template whose patterns
        // were all dropped as duplicates is still named here.
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            if (i > 0) out.text += ", ";
            out.text += chosen[i].name;
        }
        out.text += "\n# Based on ";
        out.text += collection;
        out.text += " (CC0-1.0)\n\n";
    }
    out.text += body;
    // The last section has no newline of its own, so the text ends in exactly one.
    out.text += '\n';
    return out;
}

// Looks up each id and passes the templates on in the order of `ids`. Unknown ids are skipped
// silently, and if none is known the output has no text. A repeated id is not filtered here: Go
// listed twice with dedupe on keeps its 8 patterns once and counts 8 duplicates, while with dedupe
// off its section is written twice.
GitignoreOutput combine(const std::vector<std::string>& ids, bool dedupe, bool header) {
    std::vector<GitignoreTemplate> chosen;
    chosen.reserve(ids.size());
    // templateFor returns a copy of its own, so moving out of it spares a second copy of the body
    // and leaves the table untouched.
    for (const std::string& id : ids)
        if (std::optional<GitignoreTemplate> t = templateFor(id)) chosen.push_back(std::move(*t));
    // The combining step keeps views into `chosen`, which lives until this call has returned; the
    // result owns its text and can outlive it.
    return combineTemplates(chosen, dedupe, header);
}

}  // namespace Gitignore

}  // namespace tinkerdesk

// Standard containers need equal values to have equal hashes, so a field may be mixed in here only
// if equality compares it too. The definition stands after the namespace has closed because a
// member of a std template cannot be defined inside namespace tinkerdesk.
std::size_t std::hash<tinkerdesk::GitignoreTemplate>::operator()(const tinkerdesk::GitignoreTemplate& value) const noexcept {
    std::size_t seed = 0;
    tinkerdesk::hashCombine(seed, value.id);
    tinkerdesk::hashCombine(seed, value.name);
    tinkerdesk::hashCombine(seed, static_cast<std::uint8_t>(value.kind));
    // Aliases are mixed in one by one in list order, and their number follows, so the length of
    // the list takes part in the hash as well as its contents.
    for (const std::string& alias : value.aliases) tinkerdesk::hashCombine(seed, alias);
    tinkerdesk::hashCombine(seed, value.aliases.size());
    tinkerdesk::hashCombine(seed, value.body);
    return seed;
}
