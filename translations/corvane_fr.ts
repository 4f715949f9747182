<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Corvane</name>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>option inconnue «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Usage: corvane [OPTION]... [FILE]...
Print photos (JPEG and Windows bitmap files) with a step-by-step wizard.
The FILEs are added to the photo list at start, in the order given.

  -h, --help     show this help and exit
  -v, --version  show the version and exit
  --             end of options: the names after it are files, even if they
                 begin with a dash
</source>
        <translation>Utilisation&#xa0;: corvane [OPTION]... [FICHIER]...
Imprime des photos (fichiers JPEG et bitmap Windows) avec un assistant
pas à pas. Les FICHIERs sont ajoutés à la liste des photos au démarrage,
dans l&apos;ordre donné.

  -h, --help     afficher cette aide et quitter
  -v, --version  afficher la version et quitter
  --             fin des options&#xa0;: les noms qui suivent sont des fichiers,
                 même s&apos;ils commencent par un tiret
</translation>
    </message>
    <message>
        <source>Try &apos;corvane --help&apos; for more information.</source>
        <translation>Saisissez «&#xa0;corvane --help&#xa0;» pour plus d&apos;informations.</translation>
    </message>
    <message>
        <source>Corvane team</source>
        <translation>Équipe Corvane</translation>
    </message>
    <message>
        <source>Contributors</source>
        <translation>Contributeurs</translation>
    </message>
    <message>
        <source>%1 %2, %3 x %4 pixels</source>
        <translation>%1 %2, %3 x %4 pixels</translation>
    </message>
    <message>
        <source>%1 pixels</source>
        <translation>%1 pixels</translation>
    </message>
    <message>
        <source>%1 pixels per inch</source>
        <translation>%1 pixels par pouce</translation>
    </message>
    <message>
        <source>%1 inches = about %2 cms</source>
        <translation>%1 pouces = environ %2 cm</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Indice de liste hors limites (%1)</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Impossible d&apos;ouvrir le fichier «&#xa0;%1&#xa0;». %2</translation>
    </message>
    <message>
        <source>Is %1, not a file</source>
        <translation>C&apos;est %1 et non un fichier</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>un tube nommé</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>un socket</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>un périphérique</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>un fichier spécial</translation>
    </message>
    <message>
        <source>Bitmap image is not valid</source>
        <translation>L&apos;image bitmap n&apos;est pas valide</translation>
    </message>
    <message>
        <source>JPEG error #%1</source>
        <translation>Erreur JPEG n° %1</translation>
    </message>
    <message>
        <source>The JPEG file has too many scans (more than %1)</source>
        <translation>Le fichier JPEG contient trop de passes (plus de %1)</translation>
    </message>
    <message>
        <source>Not enough memory for a bitmap of %1 x %2 pixels</source>
        <translation>Mémoire insuffisante pour un bitmap de %1 x %2 pixels</translation>
    </message>
    <message>
        <source>Invalid pixel format: %1 bits per pixel</source>
        <translation>Format de pixel non valide&#xa0;: %1 bits par pixel</translation>
    </message>
    <message>
        <source>Invalid ImageList Index</source>
        <translation>Indice de liste d&apos;images non valide</translation>
    </message>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>Aucune imprimante par défaut n&apos;est actuellement sélectionnée</translation>
    </message>
    <message>
        <source>Operation not supported on selected printer</source>
        <translation>Opération non prise en charge par l&apos;imprimante sélectionnée</translation>
    </message>
    <message>
        <source>Printer selected is not valid</source>
        <translation>L&apos;imprimante sélectionnée n&apos;est pas valide</translation>
    </message>
    <message>
        <source>Printing in progress</source>
        <translation>Impression en cours</translation>
    </message>
    <message>
        <source>Printer index out of range</source>
        <translation>Indice d&apos;imprimante hors limites</translation>
    </message>
    <message>
        <source>Cannot create the spool file of the job: %1</source>
        <translation>Impossible de créer le fichier de spoule de la tâche&#xa0;: %1</translation>
    </message>
    <message>
        <source>Cannot write the spool file of the job: %1</source>
        <translation>Impossible d&apos;écrire le fichier de spoule de la tâche&#xa0;: %1</translation>
    </message>
    <message>
        <source>the file was left incomplete</source>
        <translation>le fichier est resté incomplet</translation>
    </message>
    <message>
        <source>To &amp;Start Page</source>
        <translation>Pre&amp;mière page</translation>
    </message>
    <message>
        <source>To &amp;Last Page</source>
        <translation>&amp;Dernière page</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Précédent</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Suivant &gt;</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Terminer</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>.</source>
        <extracomment>The full stop the error report ends a message with.</extracomment>
        <translation>.</translation>
    </message>
    <message>
        <source>Printer Properties</source>
        <translation>Propriétés de l&apos;imprimante</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation>&amp;Taille&#xa0;:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Gauche&#xa0;:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Haut&#xa0;:</translation>
    </message>
    <message>
        <source>Right:</source>
        <translation>Droite&#xa0;:</translation>
    </message>
    <message>
        <source>Bottom:</source>
        <translation>Bas&#xa0;:</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>&amp;Portrait</source>
        <translation>&amp;Portrait</translation>
    </message>
    <message>
        <source>&amp;Landscape</source>
        <translation>P&amp;aysage</translation>
    </message>
    <message>
        <source>Printer options</source>
        <translation>Options de l&apos;imprimante</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Imprimante</translation>
    </message>
    <message>
        <source>P&amp;roperties...</source>
        <translation>&amp;Propriétés...</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nom&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Copies:</source>
        <translation>&amp;Copies&#xa0;:</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Configuration de l&apos;impression</translation>
    </message>
    <message>
        <source>Resolve Conflicts</source>
        <translation>Résoudre les conflits</translation>
    </message>
    <message>
        <source>Custom size</source>
        <translation>Taille personnalisée</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Largeur&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>&amp;Hauteur&#xa0;:</translation>
    </message>
    <message>
        <source>In conflict with other settings</source>
        <translation>En conflit avec d’autres paramètres</translation>
    </message>
    <message>
        <source>The printer cannot use these settings together: %1.</source>
        <translation>L’imprimante ne peut pas utiliser ces paramètres ensemble&#xa0;: %1.</translation>
    </message>
    <message>
        <source>&amp;Unit:</source>
        <translation>&amp;Unité :</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>Fichier %1</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>File &amp;name:</source>
        <translation>&amp;Nom de fichier&#xa0;:</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>Fichiers de type&#xa0;:</translation>
    </message>
</context>
<context>
    <name>corvane::TFDAbout</name>
    <message>
        <source>Corvane 2.0</source>
        <translation>Corvane 2.0</translation>
    </message>
    <message>
        <source>Credits :</source>
        <translation>Crédits&#xa0;:</translation>
    </message>
    <message>
        <source>Contacts :</source>
        <translation>Contacts&#xa0;:</translation>
    </message>
    <message>
        <source>Write an e-mail to the makers</source>
        <translation>Écrire un courriel aux auteurs</translation>
    </message>
    <message>
        <source>Open the makers&apos; web site</source>
        <translation>Ouvrir le site web des auteurs</translation>
    </message>
    <message>
        <source>If you liked this Freeware, please make a small donation to the author...</source>
        <translation>Si vous avez aimé ce logiciel gratuit, merci de faire un petit don à l&apos;auteur...</translation>
    </message>
    <message>
        <source>Open the donation page</source>
        <translation>Ouvrir la page des dons</translation>
    </message>
</context>
<context>
    <name>corvane::TFMain</name>
    <message>
        <source>Corvane 2.0</source>
        <translation>Corvane 2.0</translation>
    </message>
    <message>
        <source>Do you want to quit ?</source>
        <translation>Voulez-vous quitter&#xa0;?</translation>
    </message>
    <message>
        <source>Photo to print,</source>
        <translation>Photo à imprimer,</translation>
    </message>
    <message>
        <source> pixels</source>
        <translation> pixels</translation>
    </message>
    <message>
        <source>Welcome to Corvane 2.0</source>
        <translation>Bienvenue dans Corvane 2.0</translation>
    </message>
    <message>
        <source>You will now be able to master your photo prints.</source>
        <translation>Vous allez maintenant pouvoir maîtriser vos impressions de photos.</translation>
    </message>
    <message>
        <source>Please click on the &quot;next&quot; button...</source>
        <translation>Veuillez cliquer sur le bouton «&#xa0;Suivant&#xa0;»...</translation>
    </message>
    <message>
        <source>Please open image(s)</source>
        <translation>Veuillez ouvrir des images</translation>
    </message>
    <message>
        <source>Please open one or more images to print...</source>
        <translation>Veuillez ouvrir une ou plusieurs images à imprimer...</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>Ajouter...</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>Retirer la photo</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Progress of adding photos</source>
        <translation>Progression de l&apos;ajout des photos</translation>
    </message>
    <message>
        <source>FileName</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Photos to print</source>
        <translation>Photos à imprimer</translation>
    </message>
    <message>
        <source>Each photo&apos;s file name, size in pixels and options</source>
        <translation>Nom de fichier, taille en pixels et options de chaque photo</translation>
    </message>
    <message>
        <source>Photo preview, no photo selected</source>
        <translation>Aperçu de la photo, aucune photo sélectionnée</translation>
    </message>
    <message>
        <source>Duplicate this photo...</source>
        <translation>Dupliquer cette photo...</translation>
    </message>
    <message>
        <source>Duplicate a photo</source>
        <translation>Dupliquer une photo</translation>
    </message>
    <message>
        <source>Here you can duplicate a photo</source>
        <translation>Ici, vous pouvez dupliquer une photo</translation>
    </message>
    <message>
        <source>Number of photos (X)</source>
        <translation>Nombre de photos (X)</translation>
    </message>
    <message>
        <source>Number of photos (Y)</source>
        <translation>Nombre de photos (Y)</translation>
    </message>
    <message>
        <source>Margin between photos (X)</source>
        <translation>Marge entre les photos (X)</translation>
    </message>
    <message>
        <source>pixels</source>
        <translation>pixels</translation>
    </message>
    <message>
        <source>Margin between photos (Y)</source>
        <translation>Marge entre les photos (Y)</translation>
    </message>
    <message>
        <source>in pixels</source>
        <translation>en pixels</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Dupliquer</translation>
    </message>
    <message>
        <source>Tile sheet preview, empty</source>
        <translation>Aperçu de la planche, vide</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Print Type</source>
        <translation>Type d&apos;impression</translation>
    </message>
    <message>
        <source>Please select how you want your image to be print</source>
        <translation>Veuillez choisir comment imprimer votre image</translation>
    </message>
    <message>
        <source>Picture :</source>
        <translation>Image&#xa0;:</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Print Type :</source>
        <translation>Type d&apos;impression&#xa0;:</translation>
    </message>
    <message>
        <source>Maximum size (center)</source>
        <translation>Taille maximale (centrée)</translation>
    </message>
    <message>
        <source>Full page stretching</source>
        <translation>Étirer sur la page</translation>
    </message>
    <message>
        <source>Custom dimensions</source>
        <translation>Taille personnalisée</translation>
    </message>
    <message>
        <source>Will print the photo with the maximum size on the page without stretching it. It is the most used option.</source>
        <translation>Imprime la photo à la taille maximale sur la page, sans l&apos;étirer. C&apos;est l&apos;option la plus utilisée.</translation>
    </message>
    <message>
        <source>Will print the photo stretched over all the page. Be careful to the Portrait\Landscape property...</source>
        <translation>Imprime la photo étirée sur toute la page. Attention à l&apos;orientation Portrait/Paysage...</translation>
    </message>
    <message>
        <source>Will let you choose the EXACT dimensions of the photo. It is the best choice if you know perfectly the size of your image.</source>
        <translation>Vous permet de choisir les dimensions EXACTES de la photo. C&apos;est le meilleur choix si vous connaissez précisément la taille de votre image.</translation>
    </message>
    <message>
        <source>Print Options</source>
        <translation>Options d&apos;impression</translation>
    </message>
    <message>
        <source>Please select your final print options.</source>
        <translation>Veuillez choisir vos options d&apos;impression finales.</translation>
    </message>
    <message>
        <source>Printer Options </source>
        <translation>Options de l&apos;imprimante </translation>
    </message>
    <message>
        <source>Paper informations </source>
        <translation>Informations papier </translation>
    </message>
    <message>
        <source>Image Informations</source>
        <translation>Informations image</translation>
    </message>
    <message>
        <source>Printer name :</source>
        <translation>Nom de l&apos;imprimante&#xa0;:</translation>
    </message>
    <message>
        <source>Printer name</source>
        <translation>Nom de l&apos;imprimante</translation>
    </message>
    <message>
        <source>Page orientation :</source>
        <translation>Orientation&#xa0;:</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Paysage</translation>
    </message>
    <message>
        <source>Other :</source>
        <translation>Autres&#xa0;:</translation>
    </message>
    <message>
        <source>Center the image</source>
        <translation>Centrer l&apos;image</translation>
    </message>
    <message>
        <source>Custom Dimension</source>
        <translation>Dimensions personnalisées</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>po</translation>
    </message>
    <message>
        <source>cms</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>Height :</source>
        <translation>Haut.&#xa0;:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>Width unit</source>
        <translation>Unité de largeur</translation>
    </message>
    <message>
        <source>Height unit</source>
        <translation>Unité de hauteur</translation>
    </message>
    <message>
        <source>Note : you can also set these options in the printer settings dialog...</source>
        <translation>Remarque&#xa0;: vous pouvez aussi régler ces options dans les paramètres de l&apos;imprimante...</translation>
    </message>
    <message>
        <source>Page Dimensions :</source>
        <translation>Dimensions de la page&#xa0;:</translation>
    </message>
    <message>
        <source>Heigth :</source>
        <translation>Hauteur&#xa0;:</translation>
    </message>
    <message>
        <source>Printer Settings...</source>
        <translation>Paramètres...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimer...</translation>
    </message>
    <message>
        <source>Photo to print, none yet</source>
        <translation>Photo à imprimer, aucune pour l&apos;instant</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>À propos...</translation>
    </message>
    <message>
        <source>Donate...</source>
        <translation>Faire un don...</translation>
    </message>
    <message>
        <source>Bitmaps and JPEGs</source>
        <translation>Bitmaps et JPEG</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>Illustration of %1</source>
        <translation>Illustration de %1</translation>
    </message>
    <message>
        <source>Preview of</source>
        <translation>Aperçu de</translation>
    </message>
    <message>
        <source>Un-duplicate</source>
        <translation>Annuler la duplication</translation>
    </message>
    <message>
        <source>Photo to duplicate,</source>
        <translation>Photo à dupliquer,</translation>
    </message>
    <message>
        <source>Tile sheet of</source>
        <translation>Planche de</translation>
    </message>
    <message>
        <source>%1 x %2 copies, %3 and %4 pixels apart</source>
        <translation>%1 x %2 copies, espacées de %3 et %4 pixels</translation>
    </message>
    <message>
        <source>Duplicated</source>
        <translation>Dupliquée</translation>
    </message>
    <message>
        <source>Do you want to print the image with theses settings ?</source>
        <translation>Voulez-vous imprimer l&apos;image avec ces paramètres&#xa0;?</translation>
    </message>
    <message>
        <source>Width :</source>
        <comment>custom size, beside its field</comment>
        <translation>Larg.&#xa0;:</translation>
    </message>
    <message>
        <source>Width :</source>
        <comment>paper panel, above its values</comment>
        <translation>Largeur&#xa0;:</translation>
    </message>
    <message>
        <source>Adding photos: %1 of %2</source>
        <extracomment>The progress window of adding photos: how many of the chosen photos are added so far.</extracomment>
        <translation>Ajout des photos&#xa0;: %1 sur %2</translation>
    </message>
</context>
</TS>
