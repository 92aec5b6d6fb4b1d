@echo off
rem Tries Sorvane without Solid Edge: EdgeSim, the stand-in, plays Solid Edge for this session.
rem   demo.cmd [language code, e.g. en_US]
rem Registers EdgeSim for COM (for this user; machine-wide where COM reads no per-user classes, as under
rem Wine), starts it with a demo draft open, starts Sorvane, and when Sorvane closes, ends EdgeSim and
rem removes its registration. A real Solid Edge is never replaced: EdgeSim refuses to register then.
setlocal
set "here=%~dp0"
set "edgesim=%here%EdgeSim.exe"
set "scope="

"%edgesim%" register
if errorlevel 4 goto refused
if errorlevel 3 goto machine
if errorlevel 1 goto refused
goto registered
:machine
"%edgesim%" unregister >nul 2>&1
set "scope=--all-users"
"%edgesim%" register --all-users
if errorlevel 1 goto refused
:registered

rem The demo's configuration: its sheet-name map, and its drafts as the folders of a batch run.
copy /y "%here%demo.ini" "%here%Kavrel_V100\Sorvane.ini" >nul
>>"%here%Kavrel_V100\Sorvane.ini" echo %here%Zeichnungen\*
rem The template folder, where none is remembered yet.
set "settings=HKCU\Software\VB and VBA Program Settings\Sorvane\PathAndTemplate"
reg query "%settings%" /v LastPath >nul 2>&1 || reg add "%settings%" /v LastPath /d "%here%Vorlagen\\" /f >nul

echo Template folder: %here%Vorlagen\
echo Active draft:    %here%Zeichnungen\Baugruppe\Deckel.dft
start "EdgeSim" /min "%edgesim%" serve --open "%here%Zeichnungen\Baugruppe\Deckel.dft"
rem A window program started from a .cmd is waited for.
"%here%Sorvane_V100.exe" %*

"%edgesim%" quit >nul 2>&1
"%edgesim%" unregister %scope%
endlocal
exit /b 0

:refused
echo EdgeSim could not be registered for COM; the demo needs it (a real Solid Edge is never replaced).
endlocal
exit /b 1
