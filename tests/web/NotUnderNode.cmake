# The tests of the machine beneath the program that a WebAssembly program under node does not
# reach: the suites run them natively, and here they stand aside. Under node the running
# executable is node itself, the C library knows the C locale only, and there is no fork, FIFO,
# owner or permission of a file to keep; standard error is node's console, which a test cannot
# capture.
set(not_under_node
  AppNamesTest.TheRunningExecutableIsFoundWhateverArgv0Says
  ApplicationTest.AfxWinMainNamesTheProgramRunsInitInstanceAndEndsThroughExitInstance
  MenuQuestionAndDropTest.TheCalculatorWindowUsesItsMenuItsQuestionsAndDroppedFiles
  MessageBoxTest.WithoutACaptionItIsTheApplicationsName
  ProfileTest.AnUnwritableDirectoryFailsTheWrite
  ProfileTest.AnUnreadableFileReadsAsDefaultsAndIsNotReplaced
  ProfileTest.ARewriteKeepsTheOwnerOrFails
  ProfileTest.WritersAtTheSameTimeLoseNothingOfEachOther
  ProfileSystemTest.WithoutWinIniTheLocaleGivesTheSeparator
  DroppedFilesTest.AFifoIsNoFileToCalculate
  KeptResultsSharedTest.EachCloseAddsItsWindowsLinesToWhatIsKeptNow
  KeptResultsSharedTest.ManyClosesAtTheSameMomentAllLand
  KeptResultsSharedTest.EmptyGivesUpOnlyTheLinesItsWindowShowed
  KeptResultsSharedTest.AnOffInAnotherWindowWinsAtTheClose
  KeptResultsSharedTest.AFileMadeAgainIsNotTheOneAWindowShowed
  KeptResultsTroubleTest.AFailedSaveIsToldAtEveryKindOfClose)
set_tests_properties(${not_under_node} PROPERTIES DISABLED TRUE)
